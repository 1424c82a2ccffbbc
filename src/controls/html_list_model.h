#pragma once
// The HTML list control's items without a window: texts, kinds, heights,
// check states, the offset of every item, and a cache of measured heights so
// that a refill with known texts measures only the new ones. Also the pure
// rules of selection keys and scrolling.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace stw {

// Item kinds.
inline constexpr int HLK_HTML = 1;
inline constexpr int HLK_TEXT = 2;
inline constexpr int HLK_PATH = 3;

// Style bits of the control.
inline constexpr unsigned HLS_CHECKBOXES = 1;
inline constexpr unsigned HLS_GRIDLINES = 2;
inline constexpr unsigned HLS_IMAGES = 4;

struct HTMLLIST_ITEM {
  int nIndex = -1;
  int nHeight = 0;
  int nKind = HLK_TEXT;
  // Shared with the height cache: a refill with the same text keeps one copy.
  std::shared_ptr<const std::string> sText;
  std::uint32_t lData = 0;
  bool bChecked = false;
  bool bFixedHeight = false;
  int nImage = 0;

  const std::string& text() const { return *sText; }
};

class HtmlListModel {
 public:
  // Measures the height of a text of a kind with an image at the width set
  // with SetWidth and the current style; the control supplies it.
  using Measure = std::function<int(const std::string& text, int kind, int image)>;

  explicit HtmlListModel(Measure measure);

  int Count() const { return static_cast<int>(items_.size()); }
  int TotalHeight() const { return tops_.back(); }

  // Appends an item; height 0 means measured (from the cache when the same
  // text, kind and image was measured at this width before). Returns its index.
  int Insert(std::string_view text, int image, int kind, int height);
  bool Delete(int index);
  void DeleteAll();
  // With recalc the item's height is measured again (and all others too, as
  // after a resize); without it the height stays.
  bool SetText(int index, std::string text, bool recalc);

  // Measures every item that has no fixed height again, as after a change of
  // width, style or image list.
  void Recalc();
  // The width items are measured against. Heights are cached per width, so
  // a scroll bar that comes and goes during a refill costs no measuring.
  void SetWidth(int width) { width_ = width; }
  // Forgets measured heights (style or image list changed).
  void ForgetMeasurements() { cache_.clear(); }

  const HTMLLIST_ITEM* Find(int index) const;
  HTMLLIST_ITEM* Find(int index);

  // Offset of the item's top from the first item's top.
  int Top(int index) const { return tops_[static_cast<std::size_t>(index)]; }
  // The item containing offset y (top <= y < bottom), or -1.
  int ItemAt(int y) const;
  // The first item whose bottom is at or below y (the first one to paint for
  // a clip box starting at y), or Count().
  int FirstEndingAtOrBelow(int y) const;

  std::size_t CachedHeights() const { return cache_.size(); }

 private:
  struct Key {
    std::string_view text;
    int kind;
    int image;
    int width;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Measured {
    std::shared_ptr<const std::string> text;
    int height;
  };

  // The height of text/kind/image, measured or cached; the item then shares
  // the cached text.
  int MeasuredHeight(HTMLLIST_ITEM& item);
  // The cached height and text of `text` at the current width, if any.
  const Measured* Cached(std::string_view text, int kind, int image) const;
  void RenumberFrom(std::size_t first);

  Measure measure_;
  std::vector<HTMLLIST_ITEM> items_;
  int width_ = 0;
  std::vector<int> tops_{0};  // tops_[i]: top of item i; tops_.back(): total height
  std::unordered_map<Key, Measured, KeyHash> cache_;
};

// Selection keys: Up from no selection (also in an empty list) selects 0;
// Down from none selects the last item (-1 when empty); both stop at the ends.
// A selected index that names no item counts as no selection.
int SelectionAfterUp(int selected, int count);
int SelectionAfterDown(int selected, int count);

// The largest scroll position for a range 0..range_max with a page.
int ScrollLimit(int range_max, int page);

// Line and page keys move 50 pixels; at the end in that direction the
// message is dropped (nullopt).
std::optional<int> ScrollStep(int pos, int limit, bool up);

// One wheel message moves 40 pixels, whatever its delta.
int WheelPosition(int pos, int limit, int delta);

// The scroll position that shows an item, or nullopt when it already shows.
std::optional<int> EnsureVisiblePosition(int item_top, int item_height, int pos, int page);

}  // namespace stw
