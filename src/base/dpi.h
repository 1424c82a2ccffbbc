#pragma once
// Sizes in pixels are given for 96 DPI (100 %); a window on a screen of
// another DPI draws them this many times larger. At 96 DPI every size stays
// exactly as given.

#include <span>

namespace stw {

inline constexpr int kBaseDpi = 96;

// `pixels` measured at `from_dpi` as pixels at `to_dpi`, rounded half away
// from zero (as MulDiv rounds), so that negative font heights scale like
// positive sizes.
constexpr int RescaleForDpi(int pixels, int from_dpi, int to_dpi) {
  if (from_dpi <= 0) return pixels;
  const long long scaled = static_cast<long long>(pixels) * to_dpi;
  const long long half = from_dpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / from_dpi : (scaled - half) / from_dpi);
}

// `pixels` at 96 DPI as pixels at `dpi`.
constexpr int ScaleForDpi(int pixels, int dpi) { return RescaleForDpi(pixels, kBaseDpi, dpi); }

// Of the sizes an image is drawn in (ascending), the one to show where
// `needed` pixels are wanted: the largest that fits, so that an image is
// never stretched and blurred; the smallest when none fits.
constexpr int ArtSizeFor(int needed, std::span<const int> drawn_sizes) {
  int chosen = drawn_sizes.empty() ? needed : drawn_sizes.front();
  for (int size : drawn_sizes) {
    if (size <= needed) chosen = size;
  }
  return chosen;
}

}  // namespace stw
