#pragma once
// Placing a copy's formats on the clipboard, as our pastes do: every block
// is filled before the clipboard is opened, so that one that cannot be had
// leaves the user's clipboard as it was.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/handles_win.h"

namespace stw {

// One format's block: its bytes and how many NUL bytes end it. A delayed
// one is offered without data, which its owner renders when a reader asks.
struct ClipboardBlock {
  UINT format;
  UINT alloc_flags;
  std::string bytes;
  std::size_t trailing_nuls;
  bool delayed = false;
};

// A global memory block holding `bytes` and `trailing_nuls` NULs; empty
// when there is no memory.
UniqueGlobal FilledBlock(UINT alloc_flags, std::string_view bytes, std::size_t trailing_nuls);

// Opens the clipboard for `owner` (waiting out a short hold), empties it
// and places `blocks`, with the cloud clipboard's refusal (a DWORD 0) when
// `local_only`. The sequence number of that change (see ClipboardWriter);
// nothing when nothing was placed.
std::optional<std::uint32_t> PlaceOnClipboard(HWND owner, std::vector<ClipboardBlock> blocks, bool local_only);

}  // namespace stw
