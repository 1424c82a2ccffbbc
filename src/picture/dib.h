#pragma once
// Device-independent bitmaps as the clipboard holds them (CF_DIB, CF_DIBV5):
// a packed DIB is the header, then colour masks or a palette, then the rows.

#include <optional>
#include <string>
#include <string_view>

#include "picture/rgba.h"

namespace stw {

// Reads every header size Windows writes (40, 52, 56, 108 and 124 bytes),
// uncompressed or with bit fields, 1, 4 and 8 bits with a palette, 16, 24 and
// 32 bits, rows from the bottom or from the top. Nothing for compressed rows,
// for sizes beyond what `packed_dib` holds or beyond the picture cap. A
// picture whose alpha is 0 everywhere is taken as opaque: many programs leave
// the fourth byte of 32-bit rows at 0.
std::optional<Rgba> RgbaFromDib(std::string_view packed_dib);

// CF_DIBV5: a 124-byte header, 32 bits with an alpha mask, sRGB, rows from
// the bottom.
std::string DibV5FromRgba(const Rgba& picture);

// CF_DIB: a 40-byte header, 32 bits uncompressed, rows from the bottom, the
// alpha in the fourth byte of each pixel (readers that know no alpha leave it).
std::string DibFromRgba(const Rgba& picture);

}  // namespace stw
