#pragma once
// The HTML list control's geometry without a window: how many items, how
// high each is, where each starts. The control keeps no copy of the texts
// here; an item's height is measured (through the control) only when it is
// asked for, and until then an estimate stands in, so a list of 100,000
// items costs the measuring of what is shown. An item whose measure says
// its height is fixed keeps it. Also the pure rules of
// selection keys and scrolling.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "controls/height_sums.h"

namespace stw {

// Item kinds.
inline constexpr int HLK_HTML = 1;
inline constexpr int HLK_TEXT = 2;
inline constexpr int HLK_PATH = 3;
// A picture: its thumbnail and its size in pixels. The text is the size.
inline constexpr int HLK_PICTURE = 4;

// Style bits of the control.
inline constexpr unsigned HLS_CHECKBOXES = 1;
inline constexpr unsigned HLS_GRIDLINES = 2;
inline constexpr unsigned HLS_IMAGES = 4;

// A measured height; a fixed one is never measured again.
struct ItemHeight {
  // Implicit: a measure that returns a plain height gives a measured one.
  ItemHeight(int h, bool f = false) : height(h), fixed(f) {}
  int height;
  bool fixed;
};

class HtmlListModel {
 public:
  // Measures item `index` at the control's current width and style.
  using Measure = std::function<ItemHeight(int index)>;

  explicit HtmlListModel(Measure measure);

  int Count() const { return sums_.Count(); }

  // `count` items, none measured yet.
  void Reset(int count);
  // `count` new items before item `first` (first == Count() appends).
  void Insert(int first, int count);
  bool Remove(int index);
  // Items a and b exchange places; their heights go with them.
  void Swap(int a, int b);
  // The item's text changed: it is measured again when next asked for.
  void Invalidate(int index);
  // Width or style changed: every item not fixed is measured again when
  // next asked for; until then its old height is its estimate.
  void InvalidateAll();
  bool IsFixed(int index) const { return sums_.Tag(index) == kFixed; }
  // The height that stands for an item never measured.
  void SetEstimate(int height) { estimate_ = height; }

  // The item's height, measured now if it was not.
  int Height(int index);
  // The height as known now, estimate or measured.
  int KnownHeight(int index) const { return sums_.Height(index); }
  bool IsMeasured(int index) const { return sums_.Tag(index) != kEstimated; }

  // Offset of the item's top from the first item's top, with the heights
  // known now; Top(Count()) is the total.
  int Top(int index) const { return sums_.Top(index); }
  int TotalHeight() const { return sums_.Total(); }

  // Measures every item that meets the offsets [y, y + height), taking each
  // measured height into account before looking further. True when a
  // height changed.
  bool MeasureRange(int y, int height);

  // The item containing offset y (top <= y < bottom), or -1.
  int ItemAt(int y) const { return sums_.ItemAt(y); }
  // The first item whose bottom is at or below y (the first one to paint for
  // a clip box starting at y), or Count().
  int FirstEndingAtOrBelow(int y) const { return sums_.FirstEndingAtOrBelow(y); }

  // Page Down and Page Up at scroll position `pos` with a page of `page`
  // pixels, as in a standard list: the selection first goes to the last
  // (first) item wholly shown; from there, or from beyond the page, one page
  // further, to the last item that ends (first that starts) within a page
  // height of the old one's bottom (top), at least one item on. No
  // selection (an index naming no item) goes to the last (first) item shown.
  // -1 in an empty list. Measures the items it passes.
  int SelectionAfterPageDown(int selected, int pos, int page);
  int SelectionAfterPageUp(int selected, int pos, int page);

  // How many measurements were made since construction (for tests and
  // benchmarks: opening a long list measures about a screenful).
  std::size_t Measurements() const { return measurements_; }
  // Bytes held for the items' geometry.
  std::size_t BytesHeld() const { return sums_.BytesHeld(); }

 private:
  enum State : std::uint8_t { kEstimated, kMeasured, kFixed };

  // The first and the last item wholly shown in [pos, pos + page), or the
  // item at pos when none is whole.
  int FirstShown(int pos, int page);
  int LastShown(int pos, int page);

  Measure measure_;
  int estimate_ = 0;
  // Each item's height, with its State as the tag.
  HeightSums sums_;
  std::size_t measurements_ = 0;
};

// Selection keys: Up from no selection (also in an empty list) selects 0;
// Down from none selects the last item (-1 when empty); both stop at the ends.
// A selected index that names no item counts as no selection.
int SelectionAfterUp(int selected, int count);
int SelectionAfterDown(int selected, int count);
// Home and End: the first and the last item; -1 in an empty list.
int SelectionAfterHome(int count);
int SelectionAfterEnd(int count);

// The largest scroll position for a range 0..range_max with a page.
int ScrollLimit(int range_max, int page);

// Line and page keys move `step` pixels (50 at 96 DPI); at the end in that
// direction the message is dropped (nullopt).
std::optional<int> ScrollStep(int pos, int limit, bool up, int step = 50);

// One wheel message moves `step` pixels (40 at 96 DPI), whatever its delta.
int WheelPosition(int pos, int limit, int delta, int step = 40);

// The scroll position that shows an item, or nullopt when it already shows.
std::optional<int> EnsureVisiblePosition(int item_top, int item_height, int pos, int page);

}  // namespace stw
