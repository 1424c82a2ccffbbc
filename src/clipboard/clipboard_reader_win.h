#pragma once
// The system clipboard as the capture reads it, the clipboard opened by the
// clip window: text as CF_UNICODETEXT (CF_TEXT only when it is the only
// text), files as CF_HDROP with their wide paths; all of it as UTF-8.

#include <windows.h>

#include "clipboard/capture.h"

namespace stw {

class WinClipboardReader : public ClipboardReader {
 public:
  explicit WinClipboardReader(HWND owner) : owner_(owner) {}

  bool HasText() override;
  std::optional<std::string> ReadText() override;
  bool HasFiles() override;
  // Each path whole, whatever its length.
  std::optional<std::vector<std::string>> ReadFiles() override;
  std::uint32_t SequenceNumber() override { return GetClipboardSequenceNumber(); }
  std::uint32_t SequenceNumberOfLastRead() override { return read_sequence_; }

 private:
  HWND owner_;
  std::uint32_t read_sequence_ = 0;
};

}  // namespace stw
