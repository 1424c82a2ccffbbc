#include "clipboard/clipboard_writer_win.h"

#include <cstring>

#include "clipboard/clipboard_open_win.h"
#include "clipboard/drop_files.h"
#include "framework/handles_win.h"

namespace stw {

bool WinClipboardWriter::PutTextOnClipboard(std::string_view text) {
  return Place(CF_TEXT, GMEM_DDESHARE, text, 1);
}

bool WinClipboardWriter::PutFilesOnClipboard(std::string_view path_list) {
  return Place(CF_HDROP, GMEM_MOVEABLE | GMEM_ZEROINIT, DropFilesBlock(path_list), 0);
}

bool WinClipboardWriter::Place(UINT format, UINT alloc_flags, std::string_view bytes, std::size_t trailing_nuls) {
  UniqueGlobal block(GlobalAlloc(alloc_flags, bytes.size() + trailing_nuls));
  if (!block) return false;
  {
    GlobalLockGuard lock(block.get());
    if (!lock.get()) return false;
    char* data = static_cast<char*>(lock.get());
    std::memcpy(data, bytes.data(), bytes.size());
    std::memset(data + bytes.size(), 0, trailing_nuls);
  }
  ClipboardOpening opening(owner_, kClipboardOpenAttempts, kClipboardOpenPauseMs);
  if (!opening.is_open() || !EmptyClipboard()) return false;
  if (!SetClipboardData(format, block.get())) return false;
  block.release();  // the clipboard owns it now
  return true;
}

}  // namespace stw
