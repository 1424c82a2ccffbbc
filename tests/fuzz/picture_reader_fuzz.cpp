// Feeds arbitrary bytes to the clipboard's picture readers. A DIB that reads
// gives a picture of its stated size under the cap, which both DIB writers
// give back unchanged and which scales to a thumbnail; the PNG layout
// readers stay inside the bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "picture/dib.h"
#include "picture/downscale.h"
#include "picture/png_chunks.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckPngLayout(std::string_view bytes) {
  const std::string_view kept = stw::PngWithoutTrailingBytes(bytes);
  Require(kept.data() == bytes.data() && kept.size() <= bytes.size());
  if (const std::optional<stw::PictureSize> size = stw::PngSize(bytes)) {
    Require(size->width > 0 && size->height > 0);
  }
}

void CheckWrittenBack(const stw::Rgba& picture, const std::string& dib) {
  const std::optional<stw::Rgba> back = stw::RgbaFromDib(dib);
  Require(back && back->width == picture.width && back->height == picture.height && back->pixels == picture.pixels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckPngLayout(bytes);
  const std::optional<stw::Rgba> picture = stw::RgbaFromDib(bytes);
  if (!picture) return 0;
  Require(stw::IsAllowedPictureSize(picture->width, picture->height));
  Require(picture->pixels.size() == static_cast<std::size_t>(picture->width) * picture->height * 4);
  CheckWrittenBack(*picture, stw::DibV5FromRgba(*picture));
  CheckWrittenBack(*picture, stw::DibFromRgba(*picture));
  const stw::PictureSize thumbnail = stw::ThumbnailSize(picture->width, picture->height, 16);
  const stw::Rgba small = stw::DownscaleAreaAverage(*picture, thumbnail.width, thumbnail.height);
  Require(small.width == thumbnail.width && small.height == thumbnail.height &&
          small.pixels.size() == static_cast<std::size_t>(small.width) * small.height * 4);
  return 0;
}
