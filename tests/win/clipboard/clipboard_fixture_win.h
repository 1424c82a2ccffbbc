#pragma once
// The program's clipboard exchange in a window of the test, watching the real
// clipboard, and a second window of the same process that copies as another
// application would.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/handles_win.h"
#include "exchange_host_win.h"

namespace stw::test {

// One format and its bytes, as another application would place it.
struct Format {
  UINT id;
  std::string bytes;
};

Format Text(const std::string& text);
// A CF_HDROP block built on the system's own DROPFILES layout.
Format Files(const std::vector<std::string>& paths);

// The UTF-16 bytes of `text` and its closing NUL, as CF_UNICODETEXT holds them.
std::string UnicodeBytes(const std::string& text);

// Runs a second process that changes or reads the clipboard, answering our
// windows' messages meanwhile; its exit code, or -1.
int RunCopier(const std::string& command_line);

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Empties the clipboard and places `formats` together, then waits for the
  // exchange's notice of that change.
  void Copy(const std::vector<Format>& formats);
  // Places a 1 x 1 bitmap of the 32-bit pixel `pixel` (0x00RRGGBB) alone.
  void CopyBitmap(std::uint32_t pixel);
  // Waits for the exchange's next notice after `before`.
  void WaitForNotice(int before);

  // The clipboard's bytes for `format`, as a second process reads them;
  // nothing when the clipboard does not hold it.
  std::optional<std::string> ReadBack(UINT format);

  // Runs `paste`, then lets its own notice arrive, which must be known as
  // ours (the lists are as before).
  template <class Paste>
  void PasteAndSettle(Paste paste) {
    const int before = host.exchange.filed();
    paste();
    WaitForNotice(before);
    EXPECT_EQ(host.exchange.changes.own_write, 0u) << "our own change was not recognised";
    EXPECT_EQ(host.exchange.changes.last_handled, GetClipboardSequenceNumber());
  }

  ExchangeHost host;
  Window copier;
};

}  // namespace stw::test
