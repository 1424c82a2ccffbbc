#pragma once
// Pictures between the clipboard and the store, which keeps each as PNG.

#include <optional>
#include <string>
#include <string_view>

namespace stw {

enum class ClipboardPictureFormat { kPng, kDibV5, kDib };

// The copy's picture as PNG bytes: "PNG" is checked (decodable) and kept as is; a DIB is converted.
// Bytes after the PNG's last chunk (a clipboard block may be longer) are left out.
std::optional<std::string> PngFromClipboardPicture(ClipboardPictureFormat format, std::string_view bytes);

struct ClipboardPictureBlocks {
  std::string png, dibv5, dib;
};

// What a paste puts back: the PNG itself, a CF_DIBV5 with alpha and a bottom-up CF_DIB.
std::optional<ClipboardPictureBlocks> ClipboardBlocksFromPng(std::string_view png);

}  // namespace stw
