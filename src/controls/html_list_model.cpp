#include "controls/html_list_model.h"

#include <algorithm>
#include <utility>

namespace stw {
HtmlListModel::HtmlListModel(Measure measure) : measure_(std::move(measure)) {}

void HtmlListModel::Changed(int from) const {
  valid_tops_ = std::min(valid_tops_, static_cast<std::size_t>(std::max(from, 0)));
}

void HtmlListModel::Reset(int count) {
  heights_.assign(static_cast<std::size_t>(std::max(count, 0)), estimate_);
  states_.assign(heights_.size(), kEstimated);
  heights_.shrink_to_fit();
  states_.shrink_to_fit();
  tops_.assign(1, 0);
  valid_tops_ = 0;
}

void HtmlListModel::Insert(int first, int count) {
  if (first < 0 || first > Count() || count <= 0) return;
  const auto at = static_cast<std::ptrdiff_t>(first);
  heights_.insert(heights_.begin() + at, static_cast<std::size_t>(count), estimate_);
  states_.insert(states_.begin() + at, static_cast<std::size_t>(count), kEstimated);
  Changed(first);
}

bool HtmlListModel::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  heights_.erase(heights_.begin() + index);
  states_.erase(states_.begin() + index);
  Changed(index);
  return true;
}

void HtmlListModel::Swap(int a, int b) {
  if (a < 0 || b < 0 || a >= Count() || b >= Count()) return;
  std::swap(heights_[Slot(a)], heights_[Slot(b)]);
  std::swap(states_[Slot(a)], states_[Slot(b)]);
  Changed(std::min(a, b));
}

void HtmlListModel::Invalidate(int index) {
  if (index < 0 || index >= Count() || states_[Slot(index)] == kFixed) return;
  states_[Slot(index)] = kEstimated;
}

void HtmlListModel::InvalidateAll() {
  for (std::uint8_t& state : states_) {
    if (state == kMeasured) state = kEstimated;
  }
}

void HtmlListModel::SetFixedHeight(int index, int height) {
  if (index < 0 || index >= Count()) return;
  heights_[Slot(index)] = height;
  states_[Slot(index)] = kFixed;
  Changed(index);
}

int HtmlListModel::Height(int index) {
  if (states_[Slot(index)] == kEstimated) {
    const int height = measure_(index);
    ++measurements_;
    states_[Slot(index)] = kMeasured;
    if (height != heights_[Slot(index)]) {
      heights_[Slot(index)] = height;
      Changed(index);
    }
  }
  return heights_[Slot(index)];
}

int HtmlListModel::Top(int index) const {
  const auto wanted = static_cast<std::size_t>(index);
  if (tops_.size() != heights_.size() + 1) tops_.resize(heights_.size() + 1);
  for (; valid_tops_ < wanted; ++valid_tops_) tops_[valid_tops_ + 1] = tops_[valid_tops_] + heights_[valid_tops_];
  return tops_[wanted];
}

bool HtmlListModel::MeasureRange(int y, int height) {
  bool changed = false;
  for (int i = std::max(FirstEndingAtOrBelow(y), 0); i < Count() && Top(i) < y + height; ++i) {
    const int before = heights_[Slot(i)];
    changed = Height(i) != before || changed;
  }
  return changed;
}

int HtmlListModel::ItemAt(int y) const {
  if (y < 0 || y >= TotalHeight()) return -1;
  // The last item starting at or above y; zero-height items before it hold nothing.
  auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
  return static_cast<int>(after - tops_.begin()) - 1;
}

int HtmlListModel::FirstEndingAtOrBelow(int y) const {
  TotalHeight();
  auto bottom = std::lower_bound(tops_.begin() + 1, tops_.end(), y);
  return static_cast<int>(bottom - (tops_.begin() + 1));
}

int SelectionAfterUp(int selected, int count) { return selected > 0 && selected < count ? selected - 1 : 0; }

int SelectionAfterDown(int selected, int count) {
  if (selected < 0 || selected >= count) return count - 1;
  return std::min(selected + 1, count - 1);
}

int ScrollLimit(int range_max, int page) { return std::max(0, range_max - std::max(page - 1, 0)); }

std::optional<int> ScrollStep(int pos, int limit, bool up, int step) {
  if (up) {
    if (pos <= 0) return std::nullopt;
    return pos - std::min(pos, step);
  }
  if (pos >= limit) return std::nullopt;
  return pos + std::min(limit - pos, step);
}

int WheelPosition(int pos, int limit, int delta, int step) {
  return delta < 0 ? std::min(pos + step, limit) : std::max(pos - step, 0);
}

std::optional<int> EnsureVisiblePosition(int item_top, int item_height, int pos, int page) {
  if (item_top < pos) return item_top;
  if (item_top + item_height > pos + page) return item_top + item_height - page;
  return std::nullopt;
}

}  // namespace stw
