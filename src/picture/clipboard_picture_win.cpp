/*
 * Turns a picture from the clipboard into the PNG bytes to store, and stored PNG bytes back into
 * the three blocks for a paste.
 */
#include "picture/clipboard_picture_win.h"

#include "picture/dib.h"
#include "picture/png_chunks.h"
#include "picture/png_codec_win.h"

namespace stw {

std::optional<std::string> PngFromClipboardPicture(ClipboardPictureFormat format, std::string_view bytes) {
  if (format == ClipboardPictureFormat::kPng) {
    const std::string_view png = PngWithoutTrailingBytes(bytes);
    // Decoding is just a test here: the pixels are dropped and the given PNG is returned without
    // re-encoding.
    if (!DecodePng(png)) return std::nullopt;
    return std::string(png);
  }
  // Both DIB formats carry their header's size: one reader takes either.
  const std::optional<Rgba> picture = RgbaFromDib(bytes);
  if (!picture) return std::nullopt;
  return EncodePng(*picture);
}

std::optional<ClipboardPictureBlocks> ClipboardBlocksFromPng(std::string_view png) {
  const std::optional<Rgba> picture = DecodePng(png);
  if (!picture) return std::nullopt;
  return ClipboardPictureBlocks{std::string(png), DibV5FromRgba(*picture), DibFromRgba(*picture)};
}

}  // namespace stw
