/*
 * Copies a window's rectangle from the screen into a 32-bit bitmap and turns it into COLORREF
 * values, rows from the top. Contains searches these for an exact colour, and SaveBmp writes them
 * out as a 24-bit file.
 */
#include "screenshot_win.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "framework/handles_win.h"

namespace stw::demo {

Screenshot CaptureWindow(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  Screenshot shot;
  shot.width = rect.right - rect.left;
  shot.height = rect.bottom - rect.top;
  WindowDC screen(nullptr);
  UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  // The negative height makes the first row in memory the top one, the order that pixels keeps.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), shot.width, -shot.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  DWORD* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0));
  if (!dc || !bitmap) return shot;
  {
    SelectedObject selected(dc.get(), bitmap.get());
    // Reads the screen and not the window, so whatever covers the window at that moment ends up in
    // the picture.
    BitBlt(dc.get(), 0, 0, shot.width, shot.height, screen.get(), rect.left, rect.top, SRCCOPY);
  }
  shot.pixels.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
  for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
    DWORD bgr = bits[i];
    // The bitmap has red in the high byte of the three, COLORREF has it in the low one: 0x7FCAFE
    // becomes RGB(127, 202, 254). The unused top byte is dropped, so comparisons with RGB values
    // work.
    shot.pixels[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
  }
  return shot;
}

bool Screenshot::Contains(COLORREF colour) const {
  return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
}

bool Screenshot::SaveBmp(const std::string& path) const {
  // Rows in the file are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
  // 16.
  int row_bytes = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER header{sizeof(header), width, height, 1, 24, BI_RGB, static_cast<DWORD>(row_bytes * height),
                          2835, 2835, 0, 0};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(header);
  file.bfSize = file.bfOffBits + header.biSizeImage;
  std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!out) return false;
  bool ok = std::fwrite(&file, sizeof(file), 1, out.get()) == 1 && std::fwrite(&header, sizeof(header), 1, out.get()) == 1;
  // Starts zeroed, and the loop writes only the colour bytes, so the padding stays zero.
  std::vector<unsigned char> row(static_cast<std::size_t>(row_bytes));
  for (int y = height - 1; y >= 0 && ok; --y) {  // bottom-up
    for (int x = 0; x < width; ++x) {
      COLORREF c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      // The file stores blue, green, red.
      row[static_cast<std::size_t>(x) * 3] = GetBValue(c);
      row[static_cast<std::size_t>(x) * 3 + 1] = GetGValue(c);
      row[static_cast<std::size_t>(x) * 3 + 2] = GetRValue(c);
    }
    ok = std::fwrite(row.data(), row.size(), 1, out.get()) == 1;
  }
  return ok;
}

}  // namespace stw::demo
