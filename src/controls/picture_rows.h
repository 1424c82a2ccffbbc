#pragma once
// How a picture item shows in the list control: a thumbnail that keeps the
// picture's proportions, its size in pixels beside it, and what a screen
// reader says of it.

#include <cstddef>
#include <optional>
#include <string>

#include "picture/rgba.h"

namespace stw {

// The largest size within `max_width` x `max_height` with the picture's
// proportions, at least 1 x 1; a picture that fits already keeps its size.
PictureSize FitPicture(PictureSize picture, int max_width, int max_height);

// "1920 × 1080" (a multiplication sign between the numbers).
std::string PictureSizeText(PictureSize size);

// "Picture, 1920 by 1080 pixels"; "Picture" when its size cannot be read.
std::string PictureAccessibleName(std::optional<PictureSize> size);

// How many rows' thumbnails a list keeps at `dpi`: 256 at 96 DPI, fewer
// where each is larger, so that they hold about the same memory.
std::size_t ThumbnailCacheRows(int dpi);

// A picture row is as high as its thumbnail or its line of text, whichever
// is taller, with the padding every row has.
int PictureRowHeight(PictureSize thumbnail, int text_height, int pad);

}  // namespace stw
