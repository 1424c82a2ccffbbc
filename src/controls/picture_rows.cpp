/*
 * Works out sizes, captions and cache limits for picture rows by plain arithmetic and string
 * building, with no state kept between calls.
 */
#include "controls/picture_rows.h"

#include <algorithm>

#include "base/dpi.h"
#include "picture/downscale.h"

namespace stw {

PictureSize FitPicture(PictureSize picture, int max_width, int max_height) {
  PictureSize fit = ThumbnailSize(picture.width, picture.height, max_height);
  // A 4000 x 1000 picture in 200 x 100 would be 400 wide at height 100, so it is measured again
  // with its sides exchanged: 50 x 200, turned back to 200 x 50.
  if (fit.width > std::max(max_width, 1)) {
    // Too wide at that height: the width decides, the same way turned on its side.
    const PictureSize turned = ThumbnailSize(picture.height, picture.width, max_width);
    fit = {turned.height, turned.width};
  }
  return fit;
}

std::string PictureSizeText(PictureSize size) {
  return std::to_string(size.width) + " \u00D7 " + std::to_string(size.height);
}

std::string PictureAccessibleName(std::optional<PictureSize> size) {
  if (!size) return "Picture";
  return "Picture, " + std::to_string(size->width) + " by " + std::to_string(size->height) + " pixels";
}

std::size_t ThumbnailCacheRows(int dpi) {
  constexpr long long kRowsAtBaseDpi = 256;
  constexpr long long kFewestRows = 32;
  if (dpi <= kBaseDpi) return kRowsAtBaseDpi;
  // A thumbnail's memory grows with the square of the DPI: 192 gives 256 / 4 = 64 rows, and 288
  // gives 28, raised to 32.
  const long long rows = kRowsAtBaseDpi * kBaseDpi * kBaseDpi / (static_cast<long long>(dpi) * dpi);
  return static_cast<std::size_t>(std::max(rows, kFewestRows));
}

int PictureRowHeight(PictureSize thumbnail, int text_height, int pad) {
  return std::max(thumbnail.height, text_height) + pad;
}

}  // namespace stw
