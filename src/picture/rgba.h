#pragma once
// A picture as the program handles it between codecs: 8-bit RGBA with
// straight (not premultiplied) alpha, rows from the top.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stw {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

struct Rgba {
  int width = 0;
  int height = 0;
  // width * height * 4 bytes: R, G, B, A of each pixel, row after row.
  std::vector<std::uint8_t> pixels;
};

// The largest picture any reader here accepts: 256 MB of RGBA. Sizes come
// from headers another program wrote, so each is checked before anything
// is allocated for it.
inline constexpr std::uint64_t kMaxPicturePixels = 64ull * 1024 * 1024;

// True for a width and height above zero whose RGBA fits under the cap.
inline bool IsAllowedPictureSize(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return false;
  const auto w = static_cast<std::uint64_t>(width), h = static_cast<std::uint64_t>(height);
  return w <= kMaxPicturePixels && h <= kMaxPicturePixels && w * h <= kMaxPicturePixels;
}

}  // namespace stw
