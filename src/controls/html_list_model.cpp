#include "controls/html_list_model.h"

#include <algorithm>
#include <utility>

namespace stw {
namespace {

constexpr int kScrollStep = 50;
constexpr int kWheelStep = 40;

}  // namespace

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

int HtmlListModel::FirstShown(int pos, int page) {
  MeasureRange(pos, page);
  const int at = ItemAt(std::max(pos, 0));
  if (at < 0) return Count() - 1;
  // An item cut at the top counts when the next one does not start in the page.
  const bool cut = Top(at) < pos && at + 1 < Count() && Top(at + 1) < pos + page;
  return cut ? at + 1 : at;
}

int HtmlListModel::LastShown(int pos, int page) {
  MeasureRange(pos, page);
  const int first = FirstShown(pos, page);
  const int at = ItemAt(pos + page - 1);
  if (at < 0) return Count() - 1;
  const bool cut = Top(at) + Height(at) > pos + page && at > first;
  return cut ? at - 1 : at;
}

int HtmlListModel::SelectionAfterPageDown(int selected, int pos, int page) {
  if (Count() == 0) return -1;
  const int last_shown = LastShown(pos, page);
  if (selected < 0 || selected >= Count() || selected < last_shown) return last_shown;
  if (selected + 1 >= Count()) return selected;
  int item = selected + 1;
  int below = Height(item);  // from the old item's bottom to this one's
  while (item + 1 < Count() && below + Height(item + 1) <= page) below += Height(++item);
  return item;
}

int HtmlListModel::SelectionAfterPageUp(int selected, int pos, int page) {
  if (Count() == 0) return -1;
  const int first_shown = FirstShown(pos, page);
  if (selected < 0 || selected >= Count() || selected > first_shown) return first_shown;
  if (selected == 0) return 0;
  int item = selected - 1;
  int above = Height(item);  // from this item's top to the old one's
  while (item > 0 && above + Height(item - 1) <= page) above += Height(--item);
  return item;
}

int SelectionAfterHome(int count) { return count > 0 ? 0 : -1; }

int SelectionAfterEnd(int count) { return count - 1; }

int SelectionAfterUp(int selected, int count) { return selected > 0 && selected < count ? selected - 1 : 0; }

int SelectionAfterDown(int selected, int count) {
  if (selected < 0 || selected >= count) return count - 1;
  return std::min(selected + 1, count - 1);
}

int ScrollLimit(int range_max, int page) { return std::max(0, range_max - std::max(page - 1, 0)); }

std::optional<int> ScrollStep(int pos, int limit, bool up) {
  if (up) {
    if (pos <= 0) return std::nullopt;
    return pos - std::min(pos, kScrollStep);
  }
  if (pos >= limit) return std::nullopt;
  return pos + std::min(limit - pos, kScrollStep);
}

int WheelPosition(int pos, int limit, int delta) {
  return delta < 0 ? std::min(pos + kWheelStep, limit) : std::max(pos - kWheelStep, 0);
}

std::optional<int> EnsureVisiblePosition(int item_top, int item_height, int pos, int page) {
  if (item_top < pos) return item_top;
  if (item_top + item_height > pos + page) return item_top + item_height - page;
  return std::nullopt;
}

}  // namespace stw
