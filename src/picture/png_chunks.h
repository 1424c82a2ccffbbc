#pragma once
// A PNG's layout read without decoding: its width and height from the
// header chunk (what the list shows beside a picture, and the check made
// before a decoder is given the bytes), and where its last chunk ends.

#include <optional>
#include <string_view>

#include "picture/rgba.h"

namespace stw {

// Nothing unless `png` starts with the PNG signature and a well-formed IHDR
// chunk with a width and height above zero (a size over the picture cap is
// still reported).
std::optional<PictureSize> PngSize(std::string_view png);

// `png` up to the end of its IEND chunk: a clipboard block may be longer
// than the file it holds. All of `png` when its chunks lead to no IEND.
std::string_view PngWithoutTrailingBytes(std::string_view png);

}  // namespace stw
