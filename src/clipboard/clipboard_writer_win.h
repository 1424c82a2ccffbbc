#pragma once
// The system clipboard as the paste engine writes it: CF_TEXT in a
// GMEM_DDESHARE block, CF_HDROP in a zero-filled GMEM_MOVEABLE block, each
// alone on the clipboard, the clipboard opened by the clip window.

#include <windows.h>

#include "clipboard/paste.h"

namespace stw {

class WinClipboardWriter : public ClipboardWriter {
 public:
  explicit WinClipboardWriter(HWND owner) : owner_(owner) {}

  bool PutTextOnClipboard(std::string_view text) override;
  bool PutFilesOnClipboard(std::string_view path_list) override;
  std::uint32_t SequenceNumber() override { return GetClipboardSequenceNumber(); }

 private:
  // The block is filled before the clipboard is opened, so that a block
  // that cannot be had leaves the user's clipboard as it was.
  bool Place(UINT format, UINT alloc_flags, std::string_view bytes, std::size_t trailing_nuls);

  HWND owner_;
};

}  // namespace stw
