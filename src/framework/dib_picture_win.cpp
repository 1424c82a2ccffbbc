/*
 * Turns straight RGBA bytes into a premultiplied DIB section once, so that a paint only has to
 * select it and blend.
 */
#include "framework/dib_picture_win.h"

#include <cstddef>
#include <utility>

namespace stw {

DibPicture::DibPicture(UniqueBitmap bitmap, int width, int height)
    : bitmap_(std::move(bitmap)), width_(width), height_(height) {}

std::shared_ptr<const DibPicture> DibPicture::FromRgba(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return nullptr;
  auto* out = static_cast<std::uint8_t*>(bits);
  // Widened before multiplying, so that the product is not an int that could overflow. Rows of
  // 32-bit pixels have no padding, so one run covers the picture.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < pixels; ++i, rgba += 4, out += 4) {
    // The section stores blue first, hence the swapped indexes. Adding 127 rounds to nearest:
    // colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    const unsigned alpha = rgba[3];
    // AlphaBlend takes colours already multiplied by their alpha.
    out[0] = static_cast<std::uint8_t>((rgba[2] * alpha + 127) / 255);
    out[1] = static_cast<std::uint8_t>((rgba[1] * alpha + 127) / 255);
    out[2] = static_cast<std::uint8_t>((rgba[0] * alpha + 127) / 255);
    out[3] = static_cast<std::uint8_t>(alpha);
  }
  GdiFlush();
  return std::shared_ptr<const DibPicture>(new DibPicture(std::move(bitmap), width, height));
}

void DibPicture::Draw(HDC dc, int x, int y) const {
  UniqueMemoryDC source(CreateCompatibleDC(dc));
  if (!source) return;
  // Declared after source, so it is destroyed before the DC is.
  SelectedObject selected(source.get(), bitmap_.get());
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width_, height_, source.get(), 0, 0, width_, height_, blend);
}

}  // namespace stw
