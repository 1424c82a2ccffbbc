#include "frame/splash_placement.h"

namespace stw {

ScreenRect SplashWindowRect(const ScreenRect& work_area, int width, int height) {
  const int left = (work_area.right - work_area.left - width) / 2;
  const int top = (work_area.bottom - work_area.top - height) / 2;
  return ScreenRect{left, top, left + width, top + height};
}

ScreenRect SplashStatusBand(const ScreenRect& client) {
  ScreenRect band = client;
  band.bottom -= 6;
  band.top = band.bottom - 32;
  band.left += 16;
  band.right -= 16;
  return band;
}

}  // namespace stw
