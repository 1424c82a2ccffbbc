#pragma once
// Where the splash window goes and where its status line is drawn.

#include "frame/follower.h"
#include "base/dpi.h"

namespace stw {

// Top-left corner of a window of that size about the middle of the work
// area: the halves of the free width and height, truncated, and not offset
// by the work area's origin (a task bar on the left or top therefore moves
// the window by half its size only).
ScreenRect SplashWindowRect(const ScreenRect& work_area, int width, int height);

// The band of the status text inside a client rectangle: from 38 to 6 pixels
// above the bottom edge, 16 pixels in from the left and right (at 96 DPI).
ScreenRect SplashStatusBand(const ScreenRect& client, int dpi = kBaseDpi);

}  // namespace stw
