/*
 * Turns label widths and strip metrics into rectangles for tabs and buttons, and answers hit and
 * scroll questions from them. LayOutTabs takes the buttons off the right edge first and fills what
 * is left with tabs from the first visible one on. The other functions work on its result or call
 * it again with another first tab; nothing is kept between calls.
 */
#include "framework/tab_strip_layout.h"

#include "base/utf8.h"

#include <algorithm>

namespace stw {

TabStripLayout LayOutTabs(const std::vector<int>& label_widths, int first_visible, const TabStripMetrics& metrics) {
  TabStripLayout layout;
  const int count = static_cast<int>(label_widths.size());
  const int button = ScaleForDpi(kTabButtonWidth, metrics.dpi);
  const int padding = ScaleForDpi(kTabPadding, metrics.dpi);
  int right = metrics.width;
  if (metrics.close_button) {
    layout.close = {right - button, 0, right, metrics.height};
    right -= button;
  }
  // The close button's room is already gone here. At 96 DPI, a width of 200 leaves 184; labels of
  // 50, 60 and 70 need 66 + 76 + 86 = 228, so scroll buttons appear and the tabs get 152.
  int total = 0;
  for (int width : label_widths) total += width + 2 * padding;
  const bool scroll_buttons = !metrics.auto_hide_scroll_buttons || total > right;
  if (scroll_buttons) {
    layout.scroll_right = {right - button, 0, right, metrics.height};
    layout.scroll_left = {right - 2 * button, 0, right - button, metrics.height};
    right -= 2 * button;
  }
  layout.tab_area_right = std::max(right, 0);
  // Hidden scroll buttons mean that the tabs all fit, so an old scroll position is dropped.
  layout.first_visible = scroll_buttons ? std::clamp(first_visible, 0, std::max(count - 1, 0)) : 0;

  layout.tabs.resize(label_widths.size());
  int x = 0;
  for (int i = layout.first_visible; i < count && x < layout.tab_area_right; ++i) {
    const int width = label_widths[static_cast<std::size_t>(i)] + 2 * padding;
    // The last tab in view is cut at the edge; tabs not reached here keep their empty boxes.
    layout.tabs[static_cast<std::size_t>(i)] = {x, 0, std::min(x + width, layout.tab_area_right), metrics.height};
    x += width;
  }
  return layout;
}

int HitTestTabs(const TabStripLayout& layout, int x, int y) {
  if (layout.close.contains(x, y)) return kTabHitClose;
  if (layout.scroll_left.contains(x, y)) return kTabHitScrollLeft;
  if (layout.scroll_right.contains(x, y)) return kTabHitScrollRight;
  for (std::size_t i = 0; i < layout.tabs.size(); ++i) {
    if (layout.tabs[i].contains(x, y)) return static_cast<int>(i);
  }
  return kTabHitNothing;
}

int FirstVisibleShowing(const std::vector<int>& label_widths, int index, int first_visible,
                        const TabStripMetrics& metrics) {
  const int count = static_cast<int>(label_widths.size());
  if (index < 0 || index >= count) return first_visible;
  int first = std::min(first_visible, index);
  // Scrolls on one tab at a time until the box has its full width, that is, until it isn't
  // clipped. It stops at `index` itself at the latest, so a tab wider than the area ends up first.
  while (first < index) {
    const TabStripLayout layout = LayOutTabs(label_widths, first, metrics);
    const TabBox& box = layout.tabs[static_cast<std::size_t>(index)];
    const int full_width = label_widths[static_cast<std::size_t>(index)] + 2 * ScaleForDpi(kTabPadding, metrics.dpi);
    if (!box.empty() && box.right - box.left == full_width) break;
    ++first;
  }
  return first;
}

bool CanScrollRight(const TabStripLayout& layout) {
  if (layout.tabs.empty()) return false;
  const TabBox& last = layout.tabs.back();
  // LayOutTabs cuts a box at tab_area_right, so a clipped last tab shows as one that ends exactly
  // there.
  return last.empty() || last.right >= layout.tab_area_right;
}

std::string ShortenTabLabel(std::string_view label) {
  if (CharacterPrefixSize(label, kTabLabelShownChars) == label.size()) return std::string(label);
  // The limit counts characters while substr takes bytes: a label of 30 characters keeps 26 and
  // gains three dots, 29 in all.
  return std::string(label.substr(0, CharacterPrefixSize(label, kTabLabelShownChars - 3))) + "...";
}

}  // namespace stw
