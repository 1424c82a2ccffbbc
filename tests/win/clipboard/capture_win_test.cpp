// The capture on Wine's real clipboard, through the program's clipboard
// exchange in a window of the test and in the program's clip window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "clipboard/held_clipboard.h"
#include "clipboard_fixture_win.h"
#include "base/wide_text_win.h"
#include "peer_process_win.h"
#include "picture/png_codec_win.h"
#include "store/ansi_code_page.h"
#include "view/stw_view_win.h"

namespace stw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The program's clip window in a hidden frame of its own.
struct RealClipWindow {
  bool Open() {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwTestRealFrame";
    if (!Window::RegisterWindowClass(wc) ||
        !frame.Create(0, "StwTestRealFrame", "frame", WS_POPUP, 0, 0, 420, 640, nullptr, nullptr) ||
        !doc.OnNewDocument() || !view.CreateView(frame.hwnd(), doc)) {
      return false;
    }
    view.OnInitialUpdate();
    return true;
  }
  Window frame;
  CSTWDoc doc;
  Options options;
  CSTWView view{options};
};

TEST(CaptureRegistrationTest, WhatTheClipboardHeldAtStartIsNotCaptured) {
  Window copier;
  ASSERT_TRUE(OpenCopier(copier));
  {
    ClipboardOpening opening(copier.hwnd(), 50);
    ASSERT_TRUE(opening.is_open());
    EmptyClipboard();
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, 8));
    std::memcpy(GlobalLockGuard(block.get()).get(), "at start", 8);
    ASSERT_TRUE(SetClipboardData(CF_TEXT, block.release()));
  }
  ExchangeHost host;
  ASSERT_TRUE(host.Open());
  PumpFor(100);
  EXPECT_EQ(host.waiting_after_start, 1u);
  EXPECT_EQ(host.exchange.filed(), 1);
  EXPECT_FALSE(host.exchange.m_bIgnoreNextChange);
  EXPECT_FALSE(host.doc.IsModified());
  EXPECT_EQ(host.doc.ItemCount(0), 0);
  EXPECT_EQ(host.main_window_shows, 0);

  // The program's own window, starting after it, swallows its first reading
  // with the flag armed at its creation.
  RealClipWindow real;
  ASSERT_TRUE(real.Open());
  PumpFor(100);
  EXPECT_EQ(real.view.Exchange().filed(), 1);
  EXPECT_FALSE(real.view.Exchange().m_bIgnoreNextChange);
  EXPECT_FALSE(real.doc.IsModified());
  EXPECT_EQ(real.doc.ItemCount(0), 0);
  EXPECT_FALSE(IsWindowVisible(real.frame.hwnd()));
  EXPECT_EQ(host.exchange.filed(), 1);
}

using CaptureWinTest = ClipboardTest;

TEST_F(CaptureWinTest, EqualTextsTwiceGiveTwoItems) {
  Copy({Text("same")});
  Copy({Text("same")});
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("same", "same"));
  EXPECT_TRUE(host.doc.IsModified());
  EXPECT_EQ(host.main_window_shows, 2);
  EXPECT_TRUE(IsWindowVisible(host.hwnd()));
}

TEST_F(CaptureWinTest, TextsAreStoredWholeWhateverTheirLength) {
  std::string long_text;
  for (int i = 0; long_text.size() < 10000; ++i) long_text += static_cast<char>(i % 2 ? 'a' + i % 26 : '\xe9');
  long_text.resize(10000);
  Copy({Text("")});
  Copy({Text(long_text)});
  EXPECT_THAT(Items(host.doc, 0), ElementsAre(AnsiToUtf8(long_text), ""));
}

TEST_F(CaptureWinTest, FilesGoOnTopLastFirst) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::vector<std::string> paths;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    paths.push_back(std::string(temp) + name);
    UniqueKernelHandle file(CreateFileA(paths.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_NE(file.get(), INVALID_HANDLE_VALUE);
  }
  host.doc.InsertAtTop(1, "older");
  Copy({Files(paths)});
  EXPECT_THAT(Items(host.doc, 1), ElementsAre(paths[2], paths[1], paths[0], "older"));
  EXPECT_EQ(host.doc.Current(), 1);
  EXPECT_THAT(host.shown_lists, ElementsAre(1, 1));
  EXPECT_EQ(host.main_window_shows, 1);
  for (const std::string& path : paths) DeleteFileA(path.c_str());
}

TEST_F(CaptureWinTest, APathOf400CharactersIsStoredWhole) {
  std::string path = "C:\\";
  while (path.size() < 390) path += "directory\\";
  path += "file.txt";
  path.resize(400);
  Copy({Files({path, "C:\\short.txt"})});
  EXPECT_THAT(Items(host.doc, 1), ElementsAre("C:\\short.txt", path));
}

// A program that copies a bitmap alone (a screenshot) offers the DIB the
// system makes of it: a picture, in a pictures list made for it.
TEST_F(CaptureWinTest, ABitmapAloneIsCapturedAsAPicture) {
  CopyBitmap(0x00102030);
  EXPECT_TRUE(host.doc.IsModified());
  EXPECT_EQ(host.doc.ItemCount(0) + host.doc.ItemCount(1), 0);
  ASSERT_EQ(host.doc.ListCount(), 3);
  ASSERT_EQ(host.doc.ItemCount(2), 1);
  const std::optional<Rgba> picture = DecodePng(host.doc.Item(2, 0));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1);
  EXPECT_EQ(picture->height, 1);
  EXPECT_EQ(picture->pixels, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0xFF}));
  EXPECT_THAT(host.shown_lists, ElementsAre(2, 2));
  EXPECT_EQ(host.main_window_shows, 1);
}

TEST_F(CaptureWinTest, TextAndFilesTogetherEndOnListOne) {
  host.doc.AddFileList("more files");
  host.doc.SelectList(2);
  Copy({Text("both"), Files({"C:\\both.txt"})});
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("both"));
  EXPECT_THAT(Items(host.doc, 1), ElementsAre("C:\\both.txt"));
  EXPECT_THAT(Items(host.doc, 2), IsEmpty());
  EXPECT_EQ(host.doc.Current(), 1);
}

// Each switch against a copy of text and files together, and of each alone.
TEST_F(CaptureWinTest, SwitchesDecideWhatIsTaken) {
  struct Case {
    const char* name;
    int stop_text, stop_files, auto_activate;
    std::vector<Format> copy;
    int texts, files, shows;
  };
  const std::vector<Case> cases = {
      {"stop text, both offered", 1, 0, 1, {Text("t"), Files({"C:\\f"})}, 0, 0, 0},
      {"stop text, files alone", 1, 0, 1, {Files({"C:\\f"})}, 0, 1, 1},
      {"stop files, both offered", 0, 1, 1, {Text("t"), Files({"C:\\f"})}, 1, 0, 1},
      {"auto activate off", 0, 0, 0, {Text("t"), Files({"C:\\f"})}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    host.doc.OnNewDocument();
    host.main_window_shows = 0;
    host.options.m_bStopTextCollects = c.stop_text;
    host.options.m_bStopFilesCollects = c.stop_files;
    host.options.m_bAutoActivate = c.auto_activate;
    Copy(c.copy);
    EXPECT_TRUE(host.doc.IsModified()) << c.name;
    EXPECT_EQ(host.doc.ItemCount(0), c.texts) << c.name;
    EXPECT_EQ(host.doc.ItemCount(1), c.files) << c.name;
    EXPECT_EQ(host.main_window_shows, c.shows) << c.name;
  }
}

TEST_F(CaptureWinTest, TextGoesToTheCurrentTextListOrElseToListZero) {
  host.doc.AddTextList("more texts");
  host.doc.SelectList(2);
  Copy({Text("into two")});
  host.doc.SelectList(1);
  Copy({Text("into zero")});
  EXPECT_THAT(Items(host.doc, 2), ElementsAre("into two"));
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("into zero"));
  EXPECT_EQ(host.doc.Current(), 0);
}

TEST_F(CaptureWinTest, AnArmedFlagSwallowsOneChangeAndClears) {
  host.exchange.m_bIgnoreNextChange = true;
  Copy({Text("swallowed"), Files({"C:\\swallowed"})});
  EXPECT_FALSE(host.exchange.m_bIgnoreNextChange);
  EXPECT_FALSE(host.doc.IsModified());
  Copy({Text("taken")});
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("taken"));
  EXPECT_THAT(Items(host.doc, 1), IsEmpty());
}

// Starts a second process that copies <prefix>warm-up, then <prefix>0,
// <prefix>1, ... interval_ms apart.
UniqueKernelHandle StartBurst(int copies, int interval_ms, const std::string& prefix) {
  return StartProcess(PeerPath() + " burst " + std::to_string(copies) + " " + std::to_string(interval_ms) + " " +
                      prefix);
}

// The burst's items, newest first, without its warm-up copy.
std::vector<std::string> BurstItems(const CSTWDoc& doc, const std::string& prefix) {
  std::vector<std::string> items = Items(doc, 0);
  if (!items.empty() && items.back() == prefix + "warm-up") items.pop_back();
  return items;
}

DWORD ExitCode(HANDLE process) {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process, &code);
  return code;
}

// Copies in a second process, as another application would, and waits for
// our notice of it.
void CopyElsewhere(ExchangeHost& host, const std::string& text) {
  const int before = host.exchange.filed();
  ASSERT_EQ(RunProcess(PeerPath() + " copy " + text), 0);
  ASSERT_TRUE(PumpUntil([&] { return host.exchange.filed() > before; })) << "no notice of " << text;
}

TEST_F(CaptureWinTest, APasteWhileStoppedDoesNotSwallowTheNextCopyElsewhere) {
  host.doc.InsertAtTop(0, "pasted");
  host.doc.SetModifiedFlag(false);
  host.options.m_bStopAllCollects = 1;
  const int before = host.exchange.filed();
  host.exchange.PasteSelectedItem(host.doc, 0);
  WaitForNotice(before);
  EXPECT_EQ(host.exchange.changes.own_write, 0u);
  CopyElsewhere(host, "while-stopped");
  EXPECT_FALSE(host.doc.IsModified());

  host.options.m_bStopAllCollects = 0;
  CopyElsewhere(host, "first-after");
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("first-after", "pasted"));
  CopyElsewhere(host, "first-after");
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("first-after", "first-after", "pasted"));
}

TEST_F(CaptureWinTest, OurOwnPasteAddsNothingAndANoticeOfTheSameChangeAddsNothing) {
  host.doc.InsertAtTop(0, "pasted");
  host.exchange.PasteSelectedItem(host.doc, 0);
  PumpFor(200);
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("pasted"));
  CopyElsewhere(host, "once");
  // The same change told again.
  const int before = host.exchange.filed();
  SendMessageA(host.exchange.watcher().window(), WM_CLIPBOARDUPDATE, 0, 0);
  WaitForNotice(before);
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("once", "pasted"));
  EXPECT_EQ(host.exchange.changes.last_handled, GetClipboardSequenceNumber());
}

// A second process copies, then holds the clipboard open while our notice
// is handled.
class HeldClipboardTest : public ClipboardTest {
 protected:
  void CopyAndHold(const std::string& text, DWORD hold_ms) {
    UniqueKernelHandle held(CreateEventA(nullptr, TRUE, FALSE, "StwClipboardHeld"));
    UniqueKernelHandle peer = StartProcess(PeerPath() + " hold " + text + " " + std::to_string(hold_ms) +
                                           " StwClipboardHeld");
    ASSERT_TRUE(peer);
    // The watcher finds the clipboard held and tries again meanwhile; the
    // clip window files the snapshot when it pumps.
    ASSERT_EQ(WaitForSingleObject(held.get(), 10000), WAIT_OBJECT_0);
    const int before = host.exchange.filed();
    WaitForNotice(before);
    WaitForSingleObject(peer.get(), 10000);
  }
};

// However long the holder keeps it within the patience, the copy is taken,
// once.
TEST_F(HeldClipboardTest, ACopyIsTakenOnceWhenTheHolderLetsGoWithinThePatience) {
  for (const DWORD hold_ms : {30, 500}) {
    host.doc.ClearList(0);
    const std::string text = "held-" + std::to_string(hold_ms);
    CopyAndHold(text, hold_ms);
    PumpFor(300);
    EXPECT_THAT(Items(host.doc, 0), ElementsAre(text)) << hold_ms;
  }
}

TEST_F(HeldClipboardTest, ACopyHeldBeyondThePatienceIsSkippedSilently) {
  CopyAndHold("held-long", kHeldClipboardPatienceMs + 1500);
  EXPECT_THAT(Items(host.doc, 0), IsEmpty());
  EXPECT_EQ(FindWindowA("#32770", "Stashwick"), nullptr);
  Copy({Text("next")});
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("next"));
}

// xclip on the Xvfb display is an outside X11 client; Wine's bridge hands its
// UTF-8 text over as CF_UNICODETEXT, which is taken whole.
TEST_F(CaptureWinTest, TextFromAnOutsideX11ClientKeepsEveryScript) {
  for (const char* utf8 : {"Caf\u00E9 na\u00EFve \u2013 10 \u20AC",
                           "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC, \u65E5\u672C\u8A9E, \u00C6r\u00F8, emoji \U0001F600"}) {
    host.doc.ClearList(0);
    // Wine's drive Z: is the Unix root, so xclip reads the file we write here.
    const std::string name = "/tmp/stw_xclip_" + std::to_string(GetCurrentProcessId()) + ".txt";
    const std::string windows_path = "Z:" + name;
    {
      UniqueKernelHandle file(CreateFileA(windows_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
      ASSERT_NE(file.get(), INVALID_HANDLE_VALUE);
      DWORD written = 0;
      WriteFile(file.get(), utf8, static_cast<DWORD>(std::strlen(utf8)), &written, nullptr);
    }
    ASSERT_TRUE(LaunchUnixProgram("/usr/bin/xclip -selection clipboard -i " + name));
    EXPECT_TRUE(PumpUntil([&] { return host.doc.ItemCount(0) > 0; }));
    PumpFor(500);
    // WORKAROUND: Wine's X11 bridge at times takes an outside copy onto the
    // clipboard twice, a change each time, so one copy may give two items.
    EXPECT_THAT(Items(host.doc, 0), ::testing::AnyOf(ElementsAre(utf8), ElementsAre(utf8, utf8)));
    DeleteFileA(windows_path.c_str());
  }
}

// A second process that offers CF_UNICODETEXT alone, as Unicode programs may.
TEST_F(CaptureWinTest, UnicodeTextAloneFromASecondProcessIsTakenWhole) {
  const std::string text = "\u0391\u03B8\u03AE\u03BD\u03B1 \u6771\u4EAC \U0001F600 caf\u00E9";
  const int before = host.exchange.filed();
  ASSERT_EQ(RunCopier(PeerPath() + " copy-unicode \"" + text + "\""), 0);
  WaitForNotice(before);
  EXPECT_THAT(Items(host.doc, 0), ElementsAre(text));
}

// The shell's copies hold wide paths; names in any script land whole.
TEST_F(CaptureWinTest, FilesWithGreekAndJapaneseNamesFromASecondProcessLandWhole) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::vector<std::string> paths;
  for (const char* name : {"\u0391\u03C1\u03C7\u03B5\u03AF\u03BF.txt", "\u65E5\u672C\u8A9E\u306E\u30D5\u30A1\u30A4\u30EB.txt"}) {
    paths.push_back(Narrow(temp) + name);
    UniqueKernelHandle file(
        CreateFileW(Widen(paths.back()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_NE(file.get(), INVALID_HANDLE_VALUE);
  }
  const int before = host.exchange.filed();
  ASSERT_EQ(RunCopier(PeerPath() + " copy-files \"" + paths[0] + "\" \"" + paths[1] + "\""), 0);
  WaitForNotice(before);
  EXPECT_THAT(Items(host.doc, 1), ElementsAre(paths[1], paths[0]));
  for (const std::string& path : paths) DeleteFileW(Widen(path).c_str());
}

// The clip window's thread is kept busy (it waits without handling a message)
// while a second process copies texts 100 ms apart: each copy is read as it
// comes, and once the window is free all are filed, in order, once each.
// (How close together copies may come is the burst test's business: here a
// loaded machine must not make the watcher miss one.)
TEST(BusyClipWindowTest, CopiesMadeWhileTheWindowIsBusyAreAllFiledInOrder) {
  constexpr int kCopies = 50;
  RealClipWindow real;
  ASSERT_TRUE(real.Open());
  PumpFor(200);
  UniqueKernelHandle peer = StartBurst(kCopies, 100, "busy-");
  ASSERT_TRUE(peer);
  ASSERT_EQ(WaitForSingleObject(peer.get(), 30000), WAIT_OBJECT_0);
  ASSERT_EQ(ExitCode(peer.get()), 0u);
  EXPECT_EQ(real.doc.ItemCount(0), 0);
  EXPECT_TRUE(PumpUntil([&] { return real.doc.ItemCount(0) >= kCopies; }, 5000));
  PumpFor(200);
  std::vector<std::string> expected;
  for (int i = kCopies - 1; i >= 0; --i) expected.push_back("busy-" + std::to_string(i));
  EXPECT_EQ(BurstItems(real.doc, "busy-"), expected);
}

// Another program copying a new text every 20 ms, while the program's clip
// window shows its frame and repaints its list at every capture: no copy is
// taken twice and those taken keep their order. How many are taken is
// printed, with the first copies missed: a copy is lost when the clipboard
// has moved on before the watcher thread reads it, which a machine too busy
// to run that thread for 20 ms brings about.
TEST(FastCopiesTest, ABurstOfCopiesIsTakenInOrderAndNoneTwice) {
  constexpr int kCopies = 1500;
  RealClipWindow real;
  ASSERT_TRUE(real.Open());
  PumpFor(200);
  UniqueKernelHandle peer = StartBurst(kCopies, 20, "burst-");
  ASSERT_TRUE(peer);
  ASSERT_TRUE(PumpUntil([&] { return WaitForSingleObject(peer.get(), 0) == WAIT_OBJECT_0; }, 120000));
  ASSERT_EQ(ExitCode(peer.get()), 0u);
  PumpUntil([&] { return real.doc.ItemCount(0) >= kCopies; }, 2000);
  PumpFor(300);

  // Newest first: the copy numbers fall strictly from the top down.
  const std::vector<std::string> items = BurstItems(real.doc, "burst-");
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front(), "burst-" + std::to_string(kCopies - 1));
  int previous = kCopies;
  std::vector<int> missed;
  for (const std::string& item : items) {
    ASSERT_EQ(item.rfind("burst-", 0), 0u) << item;
    const int number = std::stoi(item.substr(6));
    EXPECT_LT(number, previous) << "copy " << number << " after copy " << previous;
    for (int lost = previous - 1; lost > number; --lost) missed.push_back(lost);
    previous = number;
  }
  for (int lost = previous - 1; lost >= 0; --lost) missed.push_back(lost);
  std::printf("captured %zu of %d copies made 20 ms apart; missed (newest first):", items.size(), kCopies);
  for (std::size_t i = 0; i < missed.size() && i < 20; ++i) std::printf(" %d", missed[i]);
  std::printf("\n");
}

}  // namespace
}  // namespace stw::test
