#pragma once
// The program's clipboard exchange in a window of the test, watching the real
// clipboard, and a second window of the same process that copies as another
// application would.

#include <gtest/gtest.h>
#include <windows.h>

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

// Runs a second process that changes the clipboard, answering our window's
// messages meanwhile; its exit code, or -1.
int RunCopier(const std::string& command_line);

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Empties the clipboard and places `formats` together, then waits for the
  // exchange's notice of that change.
  void Copy(const std::vector<Format>& formats);
  // Places a 1 x 1 bitmap alone.
  void CopyBitmap();
  // Waits for the exchange's next notice after `before`.
  void WaitForNotice(int before);

  ExchangeHost host;
  Window copier;
};

}  // namespace stw::test
