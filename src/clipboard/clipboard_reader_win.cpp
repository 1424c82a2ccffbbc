#include "clipboard/clipboard_reader_win.h"

#include <shellapi.h>

#include <cstring>

#include "clipboard/clipboard_open_win.h"
#include "framework/dropped_paths_win.h"
#include "framework/handles_win.h"

namespace stw {

bool WinClipboardReader::HasText() { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }

bool WinClipboardReader::HasFiles() { return IsClipboardFormatAvailable(CF_HDROP) != FALSE; }

std::optional<std::string> WinClipboardReader::ReadText() {
  ClipboardOpening opening(owner_, kClipboardOpenAttempts, kClipboardOpenPauseMs);
  if (!opening.is_open()) return std::nullopt;
  HANDLE data = GetClipboardData(CF_TEXT);
  if (!data) return std::nullopt;
  GlobalLockGuard lock(data);
  if (!lock.get()) return std::nullopt;
  // Up to the first NUL, and never past the block when it has none.
  const char* bytes = static_cast<const char*>(lock.get());
  return std::string(bytes, strnlen(bytes, lock.size()));
}

std::optional<std::vector<std::string>> WinClipboardReader::ReadFiles() {
  ClipboardOpening opening(owner_, kClipboardOpenAttempts, kClipboardOpenPauseMs);
  if (!opening.is_open()) return std::nullopt;
  HDROP drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
  if (!drop) return std::nullopt;
  return DroppedPaths(drop);
}

}  // namespace stw
