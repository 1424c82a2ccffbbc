// The paste engine on Wine's real clipboard: the bytes another process reads
// back, and Ctrl+V into a window of a second process.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "clipboard_fixture_win.h"
#include "base/wide_text_win.h"
#include "peer_process_win.h"

namespace stw::test {
namespace {

using namespace std::string_literals;
using ::testing::IsEmpty;

class PasteWinTest : public ClipboardTest {
 protected:
  void SetUp() override {
    ClipboardTest::SetUp();
    // A new document starts with list 0 for text and list 1 for files, so this adds list 2, left
    // empty. Each insertion goes to the top, hence the reverse order: list 0 ends as alpha, beta.
    host.doc.AddFileList("more files");
    host.doc.InsertAtTop(0, "beta");
    host.doc.InsertAtTop(0, "alpha");
    host.doc.InsertAtTop(1, "C:\\second.txt");
    host.doc.InsertAtTop(1, "C:\\first file.txt");
    // No window to paste into: these tests read the clipboard back.
    host.options.m_hTargetWnd = nullptr;
  }
};

TEST_F(PasteWinTest, FileItemsLeaveTheExactDropFilesBlock) {
  // The DROPFILES header is 20 bytes: the offset of the names, 0x14, then the drop point, fNC and
  // fWide, all zero. The s suffix keeps the NULs, where a plain literal would end at the first.
  const std::string header = "\x14\0\0\0"s + std::string(16, '\0');
  host.doc.SelectList(1);
  PasteAndSettle([&] { host.exchange.PasteSelectedItem(host.doc, 1); });
  EXPECT_EQ(ReadBack(CF_HDROP), header + "C:\\second.txt\0\0"s);

  PasteAndSettle([&] { host.exchange.PasteAll(host.doc); });
  // One NUL ends each name and one more ends the list.
  EXPECT_EQ(ReadBack(CF_HDROP), header + "C:\\first file.txt\0C:\\second.txt\0\0"s);

  host.doc.SelectList(2);
  PasteAndSettle([&] { host.exchange.PasteAll(host.doc); });
  // An empty list is still written: the header and the closing NUL, 21 bytes.
  EXPECT_EQ(ReadBack(CF_HDROP), header + "\0"s);
  EXPECT_EQ(ReadBack(CF_TEXT), std::nullopt);  // the block is alone
  EXPECT_EQ(host.doc.ItemCount(1), 2);
  EXPECT_THAT(Items(host.doc, 0), ::testing::ElementsAre("alpha", "beta"));
}

TEST_F(PasteWinTest, TextGoesOutWithItsNulAlone) {
  host.doc.SelectList(0);
  PasteAndSettle([&] { host.exchange.PasteAll(host.doc); });
  // Each item gets its own line end, the last one too, and the NUL is counted in the block.
  EXPECT_EQ(ReadBack(CF_TEXT), "alpha\r\nbeta\r\n\0"s);
  EXPECT_EQ(ReadBack(CF_UNICODETEXT), UnicodeBytes("alpha\r\nbeta\r\n"));
  EXPECT_EQ(ReadBack(CF_HDROP), std::nullopt);
}

TEST_F(PasteWinTest, TextInEveryScriptGoesOutAsUnicodeAndAsCodePageText) {
  const std::string text = "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC, \u65E5\u672C\u8A9E, \u00C6r\u00F8, \u20AC5, emoji \U0001F600";
  host.doc.InsertAtTop(0, text);
  host.doc.InsertAtTop(0, "caf\u00E9 \u20AC");
  host.doc.SelectList(0);
  PasteAndSettle([&] { host.exchange.PasteSelectedItem(host.doc, 1); });
  EXPECT_EQ(ReadBack(CF_UNICODETEXT), UnicodeBytes(text));
  PasteAndSettle([&] { host.exchange.PasteSelectedItem(host.doc, 0); });
  EXPECT_EQ(ReadBack(CF_UNICODETEXT), UnicodeBytes("caf\u00E9 \u20AC"));
  // In code page 1252 the accented e is E9 and the euro sign 80, so this expects that to be the
  // system's code page.
  EXPECT_EQ(ReadBack(CF_TEXT), "caf\xE9 \x80\0"s);
  EXPECT_THAT(Items(host.doc, 0), ::testing::ElementsAre("caf\u00E9 \u20AC", text, "alpha", "beta"));
}

TEST_F(PasteWinTest, FileNamesOutsideTheCodePageGoOutAsAWideListThatASecondProcessReadsWhole) {
  const std::vector<std::string> paths = {"C:\\\u0391\u03C1\u03C7\u03B5\u03AF\u03BF.txt",
                                          "C:\\\u65E5\u672C\\\u30D5\u30A1\u30A4\u30EB \U0001F600.txt", "C:\\plain.txt"};
  host.doc.AddFileList("\u30D5\u30A1\u30A4\u30EB");
  for (const std::string& path : paths) host.doc.Append(3, path);
  host.doc.SelectList(3);
  // One name outside the code page is enough to make the whole block wide, the plain third name
  // included.
  PasteAndSettle([&] { host.exchange.PasteAll(host.doc); });
  const std::optional<std::string> block = ReadBack(CF_HDROP);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->substr(16, 4), "\x01\0\0\0"s);  // fWide

  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::string listed = Narrow(temp) + "stw_clipboard_files.txt";
  ASSERT_EQ(RunProcess(PeerPath() + " files \"" + listed + "\""), 0);
  EXPECT_EQ(ReadWholeFile(listed), paths[0] + "\n" + paths[1] + "\n" + paths[2] + "\n");
  DeleteFileW(Widen(listed).c_str());

  // A list the code page holds goes out single-byte, as ever.
  host.doc.SelectList(1);
  PasteAndSettle([&] { host.exchange.PasteAll(host.doc); });
  EXPECT_EQ(ReadBack(CF_HDROP)->substr(16, 4), "\0\0\0\0"s);
}

TEST_F(PasteWinTest, ASelectionBeyondTheListTouchesNothing) {
  host.doc.SelectList(0);
  // The list holds two items, so index 2 is one past the end. The sequence number grows with each
  // change of the clipboard; the same number afterwards shows that it was neither emptied nor
  // written.
  const DWORD sequence = GetClipboardSequenceNumber();
  EXPECT_EQ(host.exchange.PasteSelectedItem(host.doc, 2), PasteOutcome::kNothing);
  PumpFor(100);
  EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
  EXPECT_EQ(host.exchange.changes.own_write, 0u);
}

// A window with an edit box in a second process receives the pastes.
class PasteTargetTest : public PasteWinTest {
 protected:
  void SetUp() override {
    // The base class clears the target window, so it runs first and the window found is set at the
    // end.
    PasteWinTest::SetUp();
    target_process = StartProcess(PeerPath() + " target");
    ASSERT_TRUE(target_process);
    // The window is found as soon as it exists; its edit box comes a moment later.
    ASSERT_TRUE(PumpUntil(
        [&] {
          target = FindWindowA("StwPasteTarget", nullptr);
          // Without a parent FindWindowExA would search the top-level windows, and could find an
          // edit box that is not the target's.
          edit = target ? FindWindowExA(target, nullptr, "EDIT", nullptr) : nullptr;
          return edit != nullptr;
        },
        10000));
    host.options.m_hTargetWnd = target;
  }
  void TearDown() override {
    // Posted, not sent, so this thread does not block on the other process; the wait after it is
    // bounded.
    PostMessageA(target, WM_CLOSE, 0, 0);
    WaitForSingleObject(target_process.get(), 5000);
  }
  std::string TargetText() {
    char text[256] = {};
    // The system carries WM_GETTEXT across processes, so a buffer of this process can be passed.
    // The text comes through the code page and is cut to fit the buffer with its NUL.
    SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
  }

  UniqueKernelHandle target_process;
  HWND target = nullptr;
  HWND edit = nullptr;
};

TEST_F(PasteTargetTest, ItemsArriveInTheTargetAndNothingIsCapturedBack) {
  host.doc.SelectList(0);
  // The inserts of SetUp may have set the flag; cleared here, it later tells whether a paste was
  // captured back.
  host.doc.SetModifiedFlag(false);
  EXPECT_EQ(host.exchange.PasteSelectedItem(host.doc, 1), PasteOutcome::kPasted);
  EXPECT_TRUE(PumpUntil([&] { return TargetText() == "beta"; })) << TargetText();

  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  EXPECT_EQ(host.exchange.PasteAll(host.doc), PasteOutcome::kPasted);
  EXPECT_TRUE(PumpUntil([&] { return TargetText() == "alpha\r\nbeta\r\n"; })) << TargetText();
  // The text already matches; the extra time would let a second paste or a late capture show.
  PumpFor(300);
  EXPECT_EQ(TargetText(), "alpha\r\nbeta\r\n");
  EXPECT_FALSE(host.doc.IsModified());
  EXPECT_THAT(Items(host.doc, 0), ::testing::ElementsAre("alpha", "beta"));
  EXPECT_EQ(host.doc.ItemCount(1), 2);
}

// Another window of ours holds the front for a while after the paste has
// brought the target forward, as a late focus event does under Wine: the
// keys wait until the target is in front, and reach it.
TEST_F(PasteTargetTest, TheKeysWaitUntilTheTargetIsInFront) {
  WNDCLASSEXA wc{};
  wc.lpszClassName = "StwPasteDecoy";
  ASSERT_TRUE(Window::RegisterWindowClass(wc));
  std::atomic<bool> started{false};
  std::atomic<bool> created{false};
  std::atomic<int> keys_to_decoy{0};
  std::thread decoy_thread([&] {
    // Messages go to the thread that created the window, so the decoy is both made and pumped
    // here.
    Window decoy;
    created = decoy.Create(0, "StwPasteDecoy", "decoy", WS_POPUP | WS_VISIBLE, 0, 300, 200, 100, nullptr, nullptr);
    // Set after created, so that the test, once it sees started, reads the final result.
    started = true;
    if (!created) return;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 1500) {
      // For 300 ms the decoy takes the front back whenever it is not there, then gives way; it
      // lives on to 1500 ms to count keys that reach it late.
      if (GetTickCount() - start < 300 && GetForegroundWindow() != decoy.hwnd()) SetForegroundWindow(decoy.hwnd());
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_KEYDOWN) ++keys_to_decoy;
        DispatchMessageA(&msg);
      }
      Sleep(5);
    }
  });
  while (!started) Sleep(5);
  // Not an ASSERT: returning here would destroy a thread not yet joined, which ends the process.
  EXPECT_TRUE(created);
  host.doc.SelectList(0);
  host.exchange.PasteSelectedItem(host.doc, 1);
  EXPECT_TRUE(PumpUntil([&] { return TargetText() == "beta"; })) << TargetText();
  decoy_thread.join();
  EXPECT_EQ(keys_to_decoy, 0);
}

// A window that can never be the one in front (a child: the target's edit
// box): after the bounded wait the item is on the clipboard, no key went
// anywhere, and the outcome says why.
TEST_F(PasteTargetTest, ATargetThatNeverComesToTheFrontGetsNoKeysAndTheItemStaysOnTheClipboard) {
  host.options.m_hTargetWnd = edit;
  host.doc.SelectList(0);
  const DWORD start = GetTickCount();
  EXPECT_EQ(host.exchange.PasteSelectedItem(host.doc, 1), PasteOutcome::kTargetNotInFront);
  const DWORD waited = GetTickCount() - start;
  std::printf("waited %lu ms for a target that never came\n", static_cast<unsigned long>(waited));
  PumpFor(300);
  EXPECT_THAT(TargetText(), IsEmpty());
  EXPECT_EQ(ReadBack(CF_TEXT), "beta\0"s);
  EXPECT_THAT(Items(host.doc, 0), ::testing::ElementsAre("alpha", "beta"));
}

TEST_F(PasteTargetTest, TextInEveryScriptArrivesWhole) {
  const std::string text = "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u65E5\u672C\u8A9E \U0001F600";
  host.doc.InsertAtTop(0, text);
  host.doc.SelectList(0);
  host.exchange.PasteSelectedItem(host.doc, 0);
  const auto target_text = [&] {
    wchar_t wide[256] = {};
    // The wide call, unlike TargetText, does not pass the text through the code page, which would
    // lose these scripts. The size counts characters, not bytes.
    SendMessageW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(wide));
    return Narrow(wide);
  };
  EXPECT_TRUE(PumpUntil([&] { return target_text() == text; })) << target_text();
}

TEST_F(PasteTargetTest, AFailedWriteTypesNothingAndRemembersNoChange) {
  // The event exists before the peer that signals it, and the paste waits for it: tried sooner,
  // the paste could get the clipboard before the peer holds it.
  UniqueKernelHandle held(CreateEventA(nullptr, TRUE, FALSE, "StwClipboardHeld"));
  UniqueKernelHandle holder = StartProcess(PeerPath() + " hold before 1500 StwClipboardHeld");
  ASSERT_TRUE(holder);
  ASSERT_EQ(WaitForSingleObject(held.get(), 10000), WAIT_OBJECT_0);
  host.doc.SelectList(0);
  EXPECT_EQ(host.exchange.PasteSelectedItem(host.doc, 0), PasteOutcome::kNotWritten);
  EXPECT_EQ(host.exchange.changes.own_write, 0u);
  PumpFor(300);
  EXPECT_THAT(TargetText(), IsEmpty());
  // The peer must be gone before the next test needs the clipboard.
  WaitForSingleObject(holder.get(), 10000);
}

}  // namespace
}  // namespace stw::test
