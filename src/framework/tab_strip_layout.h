#pragma once
// Where the tab strip puts its tabs and buttons, and what a point hits:
// widths in, rectangles out, so that the rules are tested natively.

#include <string>
#include <string_view>
#include <vector>

#include "base/dpi.h"

namespace stw {

// Hit results that are not tab indexes, as the strip reports them.
inline constexpr int kTabHitScrollLeft = -1;
inline constexpr int kTabHitScrollRight = -2;
inline constexpr int kTabHitClose = -5;
inline constexpr int kTabHitNothing = -6;

// Labels longer than this are shown shortened; the tab keeps the whole text.
inline constexpr std::size_t kTabLabelShownChars = 29;

struct TabBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const TabBox&, const TabBox&) = default;
};

struct TabStripMetrics {
  int width = 0;
  int height = 0;
  bool close_button = false;
  bool auto_hide_scroll_buttons = false;
  int dpi = kBaseDpi;  // padding and buttons grow with it
};

struct TabStripLayout {
  std::vector<TabBox> tabs;  // one per tab; empty when scrolled out of view
  TabBox scroll_left, scroll_right, close;  // empty when not shown
  int first_visible = 0;
  int tab_area_right = 0;  // tabs are clipped here
};

// At 96 DPI.
inline constexpr int kTabPadding = 8;
inline constexpr int kTabButtonWidth = 16;

// Label widths are the widths of the shown labels in pixels.
TabStripLayout LayOutTabs(const std::vector<int>& label_widths, int first_visible, const TabStripMetrics& metrics);

// A tab index, or one of the kTabHit values.
int HitTestTabs(const TabStripLayout& layout, int x, int y);

// The first visible tab that keeps `first_visible` as far as possible while
// showing tab `index` whole (or as much of it as fits).
int FirstVisibleShowing(const std::vector<int>& label_widths, int index, int first_visible,
                        const TabStripMetrics& metrics);

// True when some tab lies beyond the right edge of the tab area.
bool CanScrollRight(const TabStripLayout& layout);

// The label as a tab shows it: whole up to kTabLabelShownChars characters,
// otherwise its beginning followed by "...", kTabLabelShownChars in all.
std::string ShortenTabLabel(std::string_view label);

}  // namespace stw
