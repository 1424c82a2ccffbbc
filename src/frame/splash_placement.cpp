/*
 * Computes the splash window's rectangle and its text band in plain integers, without asking the
 * system for anything.
 */
#include "frame/splash_placement.h"

namespace stw {

ScreenRect SplashWindowRect(const ScreenRect& work_area, int width, int height) {
  const int left = (work_area.right - work_area.left - width) / 2;
  const int top = (work_area.bottom - work_area.top - height) / 2;
  return ScreenRect{left, top, left + width, top + height};
}

ScreenRect SplashStatusBand(const ScreenRect& client, int dpi) {
  ScreenRect band = client;
  // A client area of 400 by 300 at 96 DPI gives a band from (16, 262) to (384, 294).
  band.bottom -= ScaleForDpi(6, dpi);
  band.top = band.bottom - ScaleForDpi(32, dpi);
  band.left += ScaleForDpi(16, dpi);
  band.right -= ScaleForDpi(16, dpi);
  return band;
}

}  // namespace stw
