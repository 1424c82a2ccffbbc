#pragma once
// The system clipboard as the paste engine writes it: a text as its
// "HTML Format" and "Rich Text Format" forms when it has them, then as
// CF_UNICODETEXT and CF_TEXT (both in GMEM_DDESHARE blocks), files as
// CF_HDROP in a zero-filled GMEM_MOVEABLE block, the clipboard opened by the
// clip window and emptied first.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clipboard/paste.h"

namespace stw {

class WinClipboardWriter : public ClipboardWriter {
 public:
  explicit WinClipboardWriter(HWND owner) : owner_(owner) {}

  std::optional<std::uint32_t> PutTextOnClipboard(std::string_view text, const ItemFormats& formats,
                                                  bool local_only) override;
  std::optional<std::uint32_t> PutFilesOnClipboard(std::string_view path_list, bool local_only) override;

  // One format's block: its bytes and how many NUL bytes end it.
  struct Block {
    UINT format;
    UINT alloc_flags;
    std::string bytes;
    std::size_t trailing_nuls;
  };

 private:
  // The blocks are filled before the clipboard is opened, so that a block
  // that cannot be had leaves the user's clipboard as it was.
  // `local_only` adds the cloud clipboard's refusal, a DWORD 0.
  std::optional<std::uint32_t> Place(std::vector<Block> blocks, bool local_only);

  HWND owner_;
};

}  // namespace stw
