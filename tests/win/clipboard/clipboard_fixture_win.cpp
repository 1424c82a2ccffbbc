/*
 * Puts data on the real clipboard from the test's own process, waits until the exchange has filed
 * the change, and reads formats back through a second process. The builders turn text or paths
 * into a format's exact bytes, which Copy places in one opening. Both copying methods take the
 * filed count first and wait for it to grow, so SetUp must have opened both windows.
 */
#include "clipboard_fixture_win.h"

#include <shlobj.h>

#include <cstring>

#include "base/wide_text_win.h"
#include "peer_process_win.h"

namespace stw::test {
namespace {

// Needs the clipboard open and emptied by the caller. The block stays ours until SetClipboardData
// succeeds; only then is it released to the system.
void Place(UINT id, const std::string& bytes) {
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
  ASSERT_TRUE(block);
  {
    // The inner scope unlocks the block before it is handed over.
    GlobalLockGuard lock(block.get());
    std::memcpy(lock.get(), bytes.data(), bytes.size());
  }
  ASSERT_TRUE(SetClipboardData(id, block.get()));
  block.release();
}

}  // namespace

Format Text(const std::string& text) { return {CF_TEXT, text + '\0'}; }

Format Files(const std::vector<std::string>& paths) {
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = FALSE;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  // Each path ends in a NUL and one more closes the list: "a" and "bc" add 6 bytes after the
  // header.
  for (const std::string& path : paths) bytes += path + '\0';
  bytes += '\0';
  return {CF_HDROP, bytes};
}

std::string UnicodeBytes(const std::string& text) {
  const std::wstring wide = Widen(text);
  return std::string(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t));
}

int RunCopier(const std::string& command_line) {
  UniqueKernelHandle process = StartProcess(command_line);
  // The zero timeout only polls, leaving the thread free to pump messages between checks.
  if (!process || !PumpUntil([&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }, 15000)) {
    return -1;
  }
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process.get(), &code);
  return static_cast<int>(code);
}

void ClipboardTest::SetUp() {
  ASSERT_TRUE(OpenCopier(copier));
  ASSERT_TRUE(host.Open());
  PumpFor(50);
}

void ClipboardTest::Copy(const std::vector<Format>& formats) {
  // Read before the change, so a notice that arrives early still counts.
  const int before = host.exchange.filed();
  {
    ClipboardOpening opening(copier.hwnd(), 50);
    ASSERT_TRUE(opening.is_open());
    ASSERT_TRUE(EmptyClipboard());
    for (const Format& format : formats) Place(format.id, format.bytes);
  }
  WaitForNotice(before);
}

void ClipboardTest::CopyBitmap(std::uint32_t pixel) {
  const int before = host.exchange.filed();
  {
    ClipboardOpening opening(copier.hwnd(), 50);
    ASSERT_TRUE(opening.is_open());
    ASSERT_TRUE(EmptyClipboard());
    UniqueBitmap bitmap(CreateBitmap(1, 1, 1, 32, &pixel));
    ASSERT_TRUE(SetClipboardData(CF_BITMAP, bitmap.get()));
    bitmap.release();  // the clipboard owns it now
  }
  WaitForNotice(before);
}

void ClipboardTest::WaitForNotice(int before) {
  ASSERT_TRUE(PumpUntil([&] { return host.exchange.filed() > before; })) << "no clipboard notice";
}

std::optional<std::string> ClipboardTest::ReadBack(UINT format) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string path = std::string(temp) + "stw_clipboard_dump.bin";
  DeleteFileA(path.c_str());
  // Pumping: a picture we placed is rendered by a window of this thread as
  // the reader asks for it.
  const int status = RunCopier(PeerPath() + " dump " + std::to_string(format) + " " + path);
  // Status 2 means the format is absent, a valid answer; any other nonzero status also fails the
  // test.
  EXPECT_TRUE(status == 0 || status == 2) << status;
  if (status != 0) return std::nullopt;
  return ReadWholeFile(path);
}

}  // namespace stw::test
