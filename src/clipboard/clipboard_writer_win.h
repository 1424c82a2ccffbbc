#pragma once
// The system clipboard as the paste engine writes it: a text as its
// "HTML Format" and "Rich Text Format" forms when it has them, then as
// CF_UNICODETEXT and CF_TEXT (both in GMEM_DDESHARE blocks), files as
// CF_HDROP in a zero-filled GMEM_MOVEABLE block, the clipboard opened by the
// clip window and emptied first; a picture through the exchange's picture
// owner (see picture_owner_win.h).

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "clipboard/paste.h"

namespace stw {

class PictureOwner;

class WinClipboardWriter : public ClipboardWriter {
 public:
  // Without `pictures` no picture can be placed; `target` is the window a
  // picture is pasted into (see PictureOwner::Offer).
  explicit WinClipboardWriter(HWND owner, PictureOwner* pictures = nullptr, HWND target = nullptr)
      : owner_(owner), pictures_(pictures), target_(target) {}

  std::optional<std::uint32_t> PutTextOnClipboard(std::string_view text, const ItemFormats& formats,
                                                  bool local_only) override;
  std::optional<std::uint32_t> PutFilesOnClipboard(std::string_view path_list, bool local_only) override;
  std::optional<std::uint32_t> PutPictureOnClipboard(std::string_view png, bool local_only) override;
  bool WaitUntilPictureTaken() override;

 private:
  HWND owner_;
  PictureOwner* pictures_;
  HWND target_;
};

}  // namespace stw
