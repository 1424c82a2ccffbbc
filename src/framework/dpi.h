#pragma once
// Sizes in pixels are given for 96 DPI (100 %); a window on a screen of
// another DPI draws them this many times larger. At 96 DPI every size stays
// exactly as given.

namespace stw {

inline constexpr int kBaseDpi = 96;

// `pixels` at 96 DPI as pixels at `dpi`, rounded half away from zero (as
// MulDiv rounds), so that negative font heights scale like positive sizes.
constexpr int ScaleForDpi(int pixels, int dpi) {
  const long long scaled = static_cast<long long>(pixels) * dpi;
  const long long half = kBaseDpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / kBaseDpi : (scaled - half) / kBaseDpi);
}

}  // namespace stw
