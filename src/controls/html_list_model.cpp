/*
 * Keeps one height per item in sums_, tagged as estimated, measured or fixed, and answers from
 * their sums which item lies where. Height() is the one place that calls the measure callback, and
 * the range and page functions go through it, so tops further down can move while these run. The
 * free functions at the end hold no state: they turn plain positions and counts into the next
 * selection or scroll position.
 */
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

int HtmlListModel::Height(int index) {
  if (sums_.Tag(index) == kEstimated) {
    const ItemHeight measured = measure_(index);
    ++measurements_;
    sums_.SetTag(index, measured.fixed ? kFixed : kMeasured);
    sums_.SetHeight(index, measured.height);
  }
  return sums_.Height(index);
}

bool HtmlListModel::MeasureRange(int y, int height) {
  bool changed = false;
  // Top(i) is read again in each round because measuring item i - 1 may have moved it. With
  // estimates of 20, real heights of 60 and the range 0 to 100, the loop stops after two items
  // (tops 0, 60, then 120), not five.
  for (int i = std::max(FirstEndingAtOrBelow(y), 0); i < Count() && Top(i) < y + height; ++i) {
    const int before = sums_.Height(i);
    // Height() stands left of the "or" so that it still runs once a change has been seen.
    changed = Height(i) != before || changed;
  }
  return changed;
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
  // Heights of 50 at position 0 with a page of 120: item 2 covers offset 119 but ends at 150, so
  // item 1 is returned.
  const bool cut = Top(at) + Height(at) > pos + page && at > first;
  return cut ? at - 1 : at;
}

int HtmlListModel::SelectionAfterPageDown(int selected, int pos, int page) {
  if (Count() == 0) return -1;
  const int last_shown = LastShown(pos, page);
  if (selected < 0 || selected >= Count() || selected < last_shown) return last_shown;
  if (selected + 1 >= Count()) return selected;
  int item = selected + 1;
  // The next item is taken without comparing it to the page, so the selection moves on even past
  // an item taller than the page.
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

// The range includes its maximum, so 0..999 with a page of 200 gives 800. A page of 0 takes
// nothing off.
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
