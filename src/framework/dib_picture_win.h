#pragma once
// A picture ready to draw: a 32-bit top-down DIB section with premultiplied
// alpha, blended over whatever is under it. Made once, drawn at every paint.

#include <windows.h>

#include <cstdint>
#include <memory>

#include "framework/handles_win.h"

namespace stw {

class DibPicture {
 public:
  // From `width` x `height` pixels of straight (not premultiplied) R, G, B,
  // A bytes, rows from the top; null when the section cannot be made.
  static std::shared_ptr<const DibPicture> FromRgba(int width, int height, const std::uint8_t* rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  HBITMAP bitmap() const { return bitmap_.get(); }

  // Draws it with its top left corner at (x, y) of `dc`.
  void Draw(HDC dc, int x, int y) const;

 private:
  DibPicture(UniqueBitmap bitmap, int width, int height);

  UniqueBitmap bitmap_;
  int width_;
  int height_;
};

}  // namespace stw
