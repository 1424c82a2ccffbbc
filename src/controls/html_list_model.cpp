#include "controls/html_list_model.h"

#include <algorithm>
#include <utility>

namespace stw {
HtmlListModel::HtmlListModel(Measure measure) : measure_(std::move(measure)) {}

void HtmlListModel::Reset(int count) { sums_.Assign(count, estimate_, kEstimated); }

void HtmlListModel::Insert(int first, int count) { sums_.Insert(first, count, estimate_, kEstimated); }

bool HtmlListModel::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  sums_.Remove(index);
  return true;
}

void HtmlListModel::Swap(int a, int b) { sums_.Swap(a, b); }

void HtmlListModel::Invalidate(int index) {
  if (index < 0 || index >= Count() || IsFixed(index)) return;
  sums_.SetTag(index, kEstimated);
}

void HtmlListModel::InvalidateAll() { sums_.ReplaceTags(kMeasured, kEstimated); }

void HtmlListModel::SetFixedHeight(int index, int height) {
  if (index < 0 || index >= Count()) return;
  sums_.SetHeight(index, height);
  sums_.SetTag(index, kFixed);
}

int HtmlListModel::Height(int index) {
  if (sums_.Tag(index) == kEstimated) {
    const int height = measure_(index);
    ++measurements_;
    sums_.SetTag(index, kMeasured);
    sums_.SetHeight(index, height);
  }
  return sums_.Height(index);
}

bool HtmlListModel::MeasureRange(int y, int height) {
  bool changed = false;
  for (int i = std::max(FirstEndingAtOrBelow(y), 0); i < Count() && Top(i) < y + height; ++i) {
    const int before = sums_.Height(i);
    changed = Height(i) != before || changed;
  }
  return changed;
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
