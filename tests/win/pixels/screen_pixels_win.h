#pragma once
// The pixels on the screen in a rectangle, read once, to look at what a
// window drew.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace stw::test {

class ScreenPixels {
 public:
  // `rect` in screen coordinates.
  explicit ScreenPixels(const RECT& rect);
  // The rectangle of a window's client area.
  static ScreenPixels OfClient(HWND window);

  int width() const { return width_; }
  int height() const { return height_; }
  // The colour at (x, y) from the rectangle's top left corner.
  COLORREF At(int x, int y) const;
  // How many pixels of the box [left, right) x [top, bottom) are within
  // `tolerance` of `colour` in each of red, green and blue.
  int Count(const RECT& box, COLORREF colour, int tolerance = 0) const;
  int Count(COLORREF colour, int tolerance = 0) const { return Count(RECT{0, 0, width_, height_}, colour, tolerance); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, rows from the top
};

}  // namespace stw::test
