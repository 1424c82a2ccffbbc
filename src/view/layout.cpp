/*
 * Stacks the tab strip, the lists, a gap and the button row from top to bottom, giving the lists
 * whatever height is left over.
 */
#include "view/layout.h"

namespace stw {

ClipWindowLayout LayoutClipWindow(const ClipWindowMetrics& m) {
  const LayoutRect& client = m.client;
  const int gap = ScaleForDpi(2, m.dpi);
  // With a client height of 300, buttons of 40, tabs of 24 and a gap of 2, the lists get 234.
  int list_height = client.height - m.button_height - m.tab_height - gap;
  if (list_height < 0) list_height = m.current_list_height;

  ClipWindowLayout layout;
  layout.tabs = {client.left, client.top, client.width, m.tab_height};
  layout.lists = {client.left, client.top + m.tab_height, client.width, list_height};
  layout.button_top = client.top + m.tab_height + list_height + gap;
  layout.ok_button_left = client.left + client.width / 2 - m.ok_button_width / 2;
  return layout;
}

}  // namespace stw
