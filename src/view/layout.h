#pragma once
// Where the clip window puts its controls for a client area: the tab strip
// across the top, the lists (and the item editor) below it, the button row
// under them.

#include "base/dpi.h"

namespace stw {

struct LayoutRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const LayoutRect&) const = default;
};

struct ClipWindowLayout {
  LayoutRect tabs;
  LayoutRect lists;     // both list controls and the item editor
  int button_top = 0;   // the row's buttons keep their left edge and size
  int ok_button_left = 0;
};

struct ClipWindowMetrics {
  LayoutRect client;
  int tab_height = 0;
  int button_height = 0;
  int ok_button_width = 0;
  int current_list_height = 0;  // kept when the client is too low for the lists
  int dpi = kBaseDpi;           // the gaps grow with it
};

ClipWindowLayout LayoutClipWindow(const ClipWindowMetrics& metrics);

}  // namespace stw
