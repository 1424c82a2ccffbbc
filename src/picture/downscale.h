#pragma once
// Making pictures smaller for the list's thumbnails.

#include "picture/rgba.h"

namespace stw {

// Each new pixel is the average of the source area it covers, pixels cut by
// its edge counted by the part inside. Colours are weighted by their alpha,
// so a transparent pixel lends its neighbours none of its (hidden) colour.
// Sizes below 1 count as 1; an empty source gives an empty picture.
Rgba DownscaleAreaAverage(const Rgba& source, int width, int height);

// The size of a thumbnail at most `max_height` high with the picture's
// proportions, at least 1 x 1; a picture that low already keeps its size.
PictureSize ThumbnailSize(int width, int height, int max_height);

}  // namespace stw
