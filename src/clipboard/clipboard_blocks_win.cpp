#include "clipboard/clipboard_blocks_win.h"

#include <cstring>
#include <utility>

#include "clipboard/clipboard_open_win.h"
#include "clipboard/copy_privacy.h"

namespace stw {

UniqueGlobal FilledBlock(UINT alloc_flags, std::string_view bytes, std::size_t trailing_nuls) {
  UniqueGlobal memory(GlobalAlloc(alloc_flags, bytes.size() + trailing_nuls));
  if (!memory) return memory;
  GlobalLockGuard lock(memory.get());
  if (!lock.get()) return UniqueGlobal();
  char* data = static_cast<char*>(lock.get());
  std::memcpy(data, bytes.data(), bytes.size());
  std::memset(data + bytes.size(), 0, trailing_nuls);
  return memory;
}

std::optional<std::uint32_t> PlaceOnClipboard(HWND owner, std::vector<ClipboardBlock> blocks, bool local_only) {
  if (local_only) {
    blocks.push_back({RegisterClipboardFormatA(kCloudFormat), GMEM_MOVEABLE, std::string(sizeof(DWORD), '\0'), 0});
  }
  std::vector<UniqueGlobal> filled;
  for (const ClipboardBlock& block : blocks) {
    if (block.delayed) {
      filled.emplace_back();
      continue;
    }
    filled.push_back(FilledBlock(block.alloc_flags, block.bytes, block.trailing_nuls));
    if (!filled.back()) return std::nullopt;
  }
  DWORD written = 0;
  {
    ClipboardOpening opening(owner, kClipboardOpenAttempts, kClipboardOpenPauseMs);
    if (!opening.is_open() || !EmptyClipboard()) return std::nullopt;
    auto memory = filled.begin();
    for (const ClipboardBlock& block : blocks) {
      // An offer without data succeeds with a null result.
      if (block.delayed) {
        SetClipboardData(block.format, nullptr);
      } else if (!SetClipboardData(block.format, memory->get())) {
        return std::nullopt;
      }
      memory++->release();  // the clipboard owns it now
    }
    // Still open: no other program's change can have come in between.
    written = GetClipboardSequenceNumber();
  }
  // WORKAROUND: Wine adds the text formats it synthesises as the clipboard
  // closes, which moves the number once more. While we still own the
  // clipboard, no other program has emptied it since: the number now is
  // still our change.
  const DWORD closed = GetClipboardSequenceNumber();
  return GetClipboardOwner() == owner ? closed : written;
}

}  // namespace stw
