#pragma once
// The picture forms a copy can come with: "PNG" (a registered format holding
// a PNG file), CF_DIBV5 and CF_DIB, read in that order of preference. A
// copy's picture is taken only when it offers neither text nor files: an
// office program's range offers a picture of itself beside its text, and
// stays a text item.

#include <cstddef>

namespace stw {

inline constexpr char kPngFormatName[] = "PNG";

// A picture block larger than this is left on the clipboard unread: its
// size is known before any of it is copied.
inline constexpr std::size_t kPictureBlockMaxBytes = std::size_t{256} << 20;

inline bool TakesPicture(bool has_text, bool has_files) { return !has_text && !has_files; }

}  // namespace stw
