/*
 * Fills a picture with one colour and alpha, four bytes per pixel in the order RGBA, and returns
 * its PNG, or an empty string when EncodePng gives nothing.
 */
#include "solid_png_win.h"

#include "picture/png_codec_win.h"

namespace stw::test {

std::string SolidPng(int width, int height, COLORREF colour, std::uint8_t alpha) {
  Rgba picture{width, height, {}};
  picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int i = 0; i < width * height; ++i) {
    picture.pixels.insert(picture.pixels.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour), alpha});
  }
  return EncodePng(picture).value_or(std::string());
}

}  // namespace stw::test
