/*
 * Copies a rectangle of the screen into memory once and answers questions about its colours from
 * that copy. The constructor does the copying; OfClient turns a window's client area into a screen
 * rectangle and hands it over, and Count reads through At. An empty rectangle or a failed bitmap
 * or DC leaves no pixels, and At then gives CLR_INVALID.
 */
#include "screen_pixels_win.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/handles_win.h"

namespace stw::test {

ScreenPixels::ScreenPixels(const RECT& rect)
    : width_(std::max(0L, rect.right - rect.left)), height_(std::max(0L, rect.bottom - rect.top)) {
  if (width_ == 0 || height_ == 0) return;
  BITMAPINFO info{};
  // The negative height makes row 0 the top one, so a pixel's index is y * width + x; 32-bit rows
  // have no padding.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  WindowDC screen(nullptr);
  UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
  if (!bitmap || !dc) return;
  {
    SelectedObject selected(dc.get(), bitmap.get());
    BitBlt(dc.get(), 0, 0, width_, height_, screen.get(), rect.left, rect.top, SRCCOPY);
  }
  // GDI may batch drawing calls, so the copy must be finished before `bits` is read directly.
  GdiFlush();
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  std::memcpy(pixels_.data(), bits, pixels_.size() * sizeof(std::uint32_t));
}

ScreenPixels ScreenPixels::OfClient(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return ScreenPixels(client);
}

COLORREF ScreenPixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return CLR_INVALID;
  // Stored as 0x00RRGGBB, while a COLORREF is 0x00BBGGRR: 0x00112233 is returned as 0x00332211.
  const std::uint32_t rgb = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x];
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int ScreenPixels::Count(const RECT& box, COLORREF colour, int tolerance) const {
  int count = 0;
  for (int y = std::max(0L, box.top); y < std::min<long>(height_, box.bottom); ++y) {
    for (int x = std::max(0L, box.left); x < std::min<long>(width_, box.right); ++x) {
      const COLORREF pixel = At(x, y);
      if (std::abs(GetRValue(pixel) - GetRValue(colour)) <= tolerance &&
          std::abs(GetGValue(pixel) - GetGValue(colour)) <= tolerance &&
          std::abs(GetBValue(pixel) - GetBValue(colour)) <= tolerance) {
        ++count;
      }
    }
  }
  return count;
}

}  // namespace stw::test
