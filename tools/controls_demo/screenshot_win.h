#pragma once
// A picture of a window as it is on the screen, saved as a 24-bit .bmp.

#include <windows.h>

#include <string>
#include <vector>

namespace stw::demo {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // rows top to bottom

  bool Contains(COLORREF colour) const;
  bool SaveBmp(const std::string& path) const;
};

Screenshot CaptureWindow(HWND hwnd);

}  // namespace stw::demo
