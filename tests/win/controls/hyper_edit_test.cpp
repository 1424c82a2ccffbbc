/*
 * Drives a real multiline edit control, bound to CHyperEdit, with mouse and key messages, and
 * judges it by what can be seen from outside: the links it chose to open, the cursor, the pixels
 * it drew and the arguments a started program received. For the last of these, each test first
 * rewrites a few registry keys and an environment variable, then polls a text file which the
 * started program writes. The fixture holds these pieces in an order that matters: the
 * associations are set before the windows exist and put back after they are gone. Much of the
 * control's work arrives by later messages, so tests pump messages before they look.
 */
#include "controls/hyper_edit_win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "controls/link_open_win.h"
#include "framework/handles_win.h"
#include "framework/reflect_win.h"

namespace stw {
namespace {

using Clock = std::chrono::steady_clock;

// Runs for the whole time given, even when the queue is empty, because timer messages turn up only
// as time passes. The short sleep keeps the loop from using a full processor meanwhile.
void Pump(int milliseconds) {
  const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
  MSG msg;
  while (Clock::now() < until) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  }
}

// The path is cut before its last backslash, so "C:\out\tests.exe" gives "C:\out" and callers add
// their own separator.
std::string ModuleDirectory() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir = path;
  return dir.substr(0, dir.find_last_of('\\'));
}

// `"<dir>\link_recorder.exe" "%1"`, the recorder beside the test.
std::string RecorderCommand() {
  // The opening quote comes first so that a directory with spaces still reads as one program path.
  // The %1 stays literal here; it is replaced by the link when the command is run.
  std::string command(1, '"');
  command.append(ModuleDirectory()).append("\\link_recorder.exe\" \"%1\"");
  return command;
}

// Sets the default value of a key under HKEY_CLASSES_ROOT for one test and
// puts back what was there before.
class ClassesRootValue {
 public:
  // Reads the old state before writing, and keeps three cases apart: no key leaves previous_
  // unset, a key without a readable default value gives an empty string, and otherwise the old
  // text is kept.
  ClassesRootValue(std::string key, const std::string& value) : key_(std::move(key)) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key_.c_str(), 0, KEY_QUERY_VALUE, &opened) == ERROR_SUCCESS) {
      UniqueRegKey existing(opened);
      char old[1024] = {};
      // One byte is held back so the zeroed buffer still ends in a zero: a registry string may be
      // stored without its terminator.
      DWORD size = sizeof(old) - 1;
      if (RegQueryValueExA(existing.get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) ==
          ERROR_SUCCESS) {
        previous_ = std::string(old);
      } else {
        // Not the same as unset: it tells the destructor that the key was there already and must
        // not be deleted.
        previous_ = std::string();
      }
    }
    Set(value);
  }
  ~ClassesRootValue() {
    if (previous_) {
      Set(*previous_);
    } else {
      // The key did not exist before, so it goes together with whatever was created below it.
      RegDeleteTreeA(HKEY_CLASSES_ROOT, key_.c_str());
    }
  }
  ClassesRootValue(const ClassesRootValue&) = delete;
  ClassesRootValue& operator=(const ClassesRootValue&) = delete;

 private:
  // A separate void method because ASSERT_EQ returns from the function it stands in, which a
  // constructor does not allow. If the key cannot be created, the test is marked failed and
  // nothing is written.
  void Set(const std::string& value) {
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created,
                              nullptr),
              ERROR_SUCCESS);
    UniqueRegKey key(created);
    RegSetValueExA(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  }

  std::string key_;
  std::optional<std::string> previous_;
};

// The shell's "open" of http and mailto links fails for real (their
// protocol commands name a missing program), and ".htm" is associated with
// link_recorder.exe, which writes down the arguments it was started with.
class FallbackAssociation {
 public:
  FallbackAssociation()
      : http_("http\\shell\\open\\command", kMissingProgram),
        mailto_("mailto\\shell\\open\\command", kMissingProgram),
        htm_(".htm", "StwTestLinkHtml"),
        command_("StwTestLinkHtml\\shell\\open\\command", RecorderCommand()) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps the records of different test processes apart; the delete that follows
    // removes a file left by an earlier process with the same id, which would otherwise count as a
    // fresh record.
    record_path_ = std::string(temp) + "stw_link_record_" + std::to_string(GetCurrentProcessId()) + ".txt";
    DeleteFileA(record_path_.c_str());
    // A started program inherits this environment, which is how it can learn the record's path.
    SetEnvironmentVariableA("STW_LINK_RECORD", record_path_.c_str());
  }
  ~FallbackAssociation() {
    DeleteFileA(record_path_.c_str());
    SetEnvironmentVariableA("STW_LINK_RECORD", nullptr);
  }

  // The lines the recorder wrote, once it has written them.
  std::vector<std::string> WaitForRecord(int expected_lines) const {
    // Reads the file anew on every round until it has enough lines or 15 seconds are over. It does
    // not fail by itself: after a timeout the caller gets what there was, and its comparison
    // fails. More lines than expected are returned too.
    std::vector<std::string> lines;
    const auto until = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < until) {
      lines.clear();
      std::ifstream in(record_path_, std::ios::binary);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (static_cast<int>(lines.size()) >= expected_lines) break;
      Sleep(50);
    }
    return lines;
  }
  bool RecordExists() const { return GetFileAttributesA(record_path_.c_str()) != INVALID_FILE_ATTRIBUTES; }

 private:
  static constexpr const char* kMissingProgram = "\"C:\\stw-no-such-dir\\none.exe\" \"%1\"";
  // Set in this order and restored in the reverse one.
  ClassesRootValue http_, mailto_, htm_, command_;
  std::string record_path_;
};

// Records every link the control decides to open, then opens it for real.
class RecordingHyperEdit : public CHyperEdit {
 public:
  std::vector<std::string> opened;
  // Runs parallel to opened: results[i] is the answer for opened[i]. As with ShellExecute, a value
  // above 32 means that something was started.
  std::vector<INT_PTR> results;
  bool accept_ftp = false;

  // Widens what counts as a link without touching OpenLink, so a test can bring a link of a
  // foreign scheme as far as the opening step.
  bool IsLink(std::string_view word) const override {
    return CHyperEdit::IsLink(word) || (accept_ftp && word.starts_with("ftp://"));
  }

 protected:
  INT_PTR OpenLink(const std::string& link, int show_command) override {
    opened.push_back(link);
    results.push_back(CHyperEdit::OpenLink(link, show_command));
    return results.back();
  }
};

// A parent that reflects its WM_COMMAND messages and records the edit
// notifications that still reach it.
class HostWindow : public Window {
 public:
  std::vector<WORD> notifications;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_COMMAND) {
      LRESULT result = 0;
      // A true answer means the child has dealt with the message, so its code is not recorded
      // below.
      if (ReflectToChild(message, wparam, lparam, &result)) return result;
      notifications.push_back(HIWORD(wparam));
      return 0;
    }
    return DefaultProc(message, wparam, lparam);
  }
};

class HyperEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwLinkHost";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour used as a class brush is given as its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    ASSERT_TRUE(Window::RegisterWindowClass(wc));
    ASSERT_TRUE(host_.Create(0, "StwLinkHost", "links", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 480, 260,
                             nullptr, nullptr));
    // ES_NOHIDESEL keeps the selection drawn without the focus, so the colour tests do not depend
    // on which window is active. Without ES_AUTOHSCROLL, long lines wrap at the control's width.
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL |
                                    ES_AUTOVSCROLL,
                                8, 8, 440, 200, host_.hwnd(), reinterpret_cast<HMENU>(1015),
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    // The small offsets in CharPoint and the 16-pixel line height in CountColour rely on this
    // font's size.
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    ASSERT_TRUE(edit_.Bind(edit));
    Pump(30);
  }

  HWND edit() const { return edit_.hwnd(); }

  void SetText(const std::string& text) {
    SetWindowTextA(edit(), text.c_str());
    UpdateWindow(edit());
    Pump(30);
  }

  // A point inside character `index`.
  POINT CharPoint(std::size_t index) const {
    const LRESULT pos = SendMessageA(edit(), EM_POSFROMCHAR, index, 0);
    // The two halves are signed: a character scrolled out of view has negative coordinates. The
    // offsets move from the character's upper left corner into its body.
    return {static_cast<short>(LOWORD(pos)) + 2, static_cast<short>(HIWORD(pos)) + 5};
  }
  std::size_t IndexOf(const std::string& text, const std::string& word) const {
    const std::size_t at = text.find(word);
    EXPECT_NE(at, std::string::npos) << word;
    return at;
  }

  // Sent, not posted: the control has finished with the message when the call returns, so results
  // can be checked at once.
  void Press(POINT p) { SendMessageA(edit(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
  void Drag(POINT p) { SendMessageA(edit(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
  void Release(POINT p) { SendMessageA(edit(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
  void Click(POINT p) {
    Press(p);
    Release(p);
  }

  // Pixels of one colour in the box from character first to character last.
  int CountColour(std::size_t first, std::size_t last, COLORREF colour) {
    const LRESULT a = SendMessageA(edit(), EM_POSFROMCHAR, first, 0);
    const LRESULT b = SendMessageA(edit(), EM_POSFROMCHAR, last, 0);
    // Both characters must stand on the same line. The box reaches 8 pixels past the left edge of
    // the last character to take it in, and may so touch the one after it.
    RECT box{static_cast<short>(LOWORD(a)), static_cast<short>(HIWORD(a)), static_cast<short>(LOWORD(b)) + 8,
             static_cast<short>(HIWORD(b)) + 16};
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    if (width <= 0 || height <= 0) return 0;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    WindowDC screen(edit());
    UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueMemoryDC memory(CreateCompatibleDC(screen.get()));
    // Declared last and so destroyed first, before the DC and the bitmap it joins.
    SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), box.left, box.top, SRCCOPY);
    // GDI may hold drawing calls back in a batch; the bitmap's memory may be read directly only
    // after they are flushed.
    GdiFlush();
    int count = 0;
    const auto* pixels = static_cast<const DWORD*>(bits);
    // A COLORREF has red in its lowest byte, a 32-bit DIB pixel has blue there: RGB(1, 2, 3) is
    // 0x030201 and is looked for as 0x010203. The top byte of a pixel carries no colour and is
    // masked off below.
    const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; i < width * height; ++i) count += (pixels[i] & 0xFFFFFF) == wanted;
    return count;
  }

  FallbackAssociation association_;
  HostWindow host_;
  RecordingHyperEdit edit_;
};

TEST_F(HyperEditTest, ClickOnALinkOpensItThroughTheAssociationWithOneArgument) {
  // Holds characters that a command line or a shell could treat specially: quotes, a backslash
  // before a quote, a pipe, an ampersand and a variable in percent signs. Each has to arrive
  // unchanged.
  const std::string link = R"(http://example.invalid/a?b=1&c=2|x>y"q\"z%PATH%,)";
  const std::string text = "go " + link + " now";
  SetText(text);
  Click(CharPoint(IndexOf(text, link) + 4));
  ASSERT_EQ(edit_.opened, std::vector<std::string>{link});
  // The http command names a program that does not exist, so success here means the .htm
  // association was used.
  EXPECT_GT(edit_.results[0], 32);
  EXPECT_EQ(association_.WaitForRecord(2), (std::vector<std::string>{"1", link}));
}

TEST_F(HyperEditTest, MailtoLinksOpenTooAndCaseDoesNotMatter) {
  const std::string text = "write to MAILTO:someone@example.invalid please";
  SetText(text);
  Click(CharPoint(IndexOf(text, "MAILTO") + 9));
  EXPECT_EQ(association_.WaitForRecord(2), (std::vector<std::string>{"1", "MAILTO:someone@example.invalid"}));
}

TEST_F(HyperEditTest, PressOnOneLinkAndReleaseOnAnotherOpensNothing) {
  const std::string text = "http://first.invalid http://second.invalid";
  SetText(text);
  Press(CharPoint(IndexOf(text, "first") + 1));
  Release(CharPoint(IndexOf(text, "second") + 1));
  EXPECT_TRUE(edit_.opened.empty());
  // The same press and release on one link does open it.
  Click(CharPoint(IndexOf(text, "second") + 1));
  EXPECT_EQ(edit_.opened, std::vector<std::string>{"http://second.invalid"});
}

TEST_F(HyperEditTest, ClickBelowTheLastLineOpensNothingAndShowsNoHand) {
  const std::string text = "plain http://below.invalid";
  SetText(text);
  const POINT on_link = CharPoint(IndexOf(text, "below"));
  // Same column as the link, but under the only line of text. An edit control names a nearby
  // character even for such a point, so the control has to check the position itself.
  const POINT below{on_link.x, on_link.y + 80};
  HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);

  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  SendMessageA(edit(), WM_MOUSEMOVE, 0, MAKELPARAM(below.x, below.y));
  EXPECT_NE(GetCursor(), hand);
  Click(below);
  EXPECT_TRUE(edit_.opened.empty());

  SendMessageA(edit(), WM_MOUSEMOVE, 0, MAKELPARAM(on_link.x, on_link.y));
  EXPECT_EQ(GetCursor(), hand);  // no help program here: the system's hand
  Click(on_link);
  EXPECT_EQ(edit_.opened.size(), 1u);
}

TEST_F(HyperEditTest, SelectionOverALinkOpensNothing) {
  const std::string text = "x http://selected.invalid y";
  SetText(text);
  const std::size_t at = IndexOf(text, "http");
  // Press and release both fall inside the one link, so the selection is what must prevent the
  // opening.
  Press(CharPoint(at + 1));
  Drag(CharPoint(at + 10));
  Release(CharPoint(at + 10));
  DWORD start = 0, end = 0;
  SendMessageA(edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_NE(start, end);
  EXPECT_TRUE(edit_.opened.empty());
}

TEST_F(HyperEditTest, OnlyTheTwoPrefixesOpenEvenWhenTheControlCountsMoreAsLinks) {
  edit_.accept_ftp = true;
  const std::string text = "ftp://files.invalid";
  SetText(text);
  EXPECT_GT(CountColour(0, text.size() - 1, CHyperEdit::kLinkColor), 0);  // drawn as a link
  Click(CharPoint(3));
  ASSERT_EQ(edit_.opened.size(), 1u);
  // The click did reach OpenLink, and the refusal came from there.
  EXPECT_LE(edit_.results[0], 32);
  EXPECT_LE(OpenLinkInDefaultProgram("file://C:/windows/notepad.exe", SW_SHOW), 32);
  // A program started by mistake would need time to write its record; looking at once could miss
  // it.
  Pump(500);
  EXPECT_FALSE(association_.RecordExists());
}

TEST_F(HyperEditTest, ACommandLineThatWouldNotFitIsRefusedNotCut) {
  // 23 + 600 = 623 characters are refused, while 23 + 100 = 123 below are accepted.
  const std::string link = "http://example.invalid/" + std::string(600, 'x');
  EXPECT_LE(OpenLinkInDefaultProgram(link, SW_SHOW), 32);
  const std::string fits = "http://example.invalid/" + std::string(100, 'y');
  EXPECT_GT(OpenLinkInDefaultProgram(fits, SW_SHOW), 32);
  // Only the link that fitted reached the program.
  EXPECT_EQ(association_.WaitForRecord(2), (std::vector<std::string>{"1", fits}));
  // Gives a late second record time to add its lines before they are counted again.
  Pump(300);
  EXPECT_EQ(association_.WaitForRecord(2).size(), 2u);
}

TEST_F(HyperEditTest, LinksAreDrawnInTheLinkColourExceptWhereSelected) {
  const std::string text = "see http://colour.invalid and more";
  SetText(text);
  const std::size_t at = IndexOf(text, "http");
  const std::size_t end = at + std::string("http://colour.invalid").size() - 1;
  EXPECT_GT(CountColour(at, end, CHyperEdit::kLinkColor), 10);
  // Stops at the last letter of "see", leaving the space as room for the extra pixels of the box.
  EXPECT_EQ(CountColour(0, at - 2, CHyperEdit::kLinkColor), 0);

  // The selection watch redraws within a few ticks: selected link characters
  // keep the selection colours, the others return to the link colour.
  SendMessageA(edit(), EM_SETSEL, 0, -1);
  Pump(60);
  EXPECT_EQ(CountColour(at, end, CHyperEdit::kLinkColor), 0);
  SendMessageA(edit(), EM_SETSEL, 0, at + 7);
  Pump(60);
  EXPECT_EQ(CountColour(at, at + 2, CHyperEdit::kLinkColor), 0);
  EXPECT_GT(CountColour(at + 8, end, CHyperEdit::kLinkColor), 10);
}

TEST_F(HyperEditTest, TypedLinksAppearThroughTheReflectedChangeWhichTheParentNeverSees) {
  SetText("typed: ");
  host_.notifications.clear();
  SendMessageA(edit(), EM_SETSEL, 7, 7);
  // Typed one by one because a multiline edit sends no EN_CHANGE when its text is set as a whole.
  // The final space ends the word.
  for (char c : std::string("http://typed.invalid ")) SendMessageA(edit(), WM_CHAR, c, 0);
  EXPECT_GT(CountColour(7, 25, CHyperEdit::kLinkColor), 10);
  for (WORD code : host_.notifications) EXPECT_NE(code, EN_CHANGE);
}

TEST_F(HyperEditTest, EveryVisibleCopyOfTheHoveredLinkBrightens) {
  const std::string text = "http://twice.invalid\r\nand again http://twice.invalid";
  SetText(text);
  const std::size_t second = text.rfind("http");
  POINT screen = CharPoint(3);
  ClientToScreen(edit(), &screen);
  // The real cursor goes to the same character that the posted move names, so code asking for its
  // position during the pump gets a matching answer.
  SetCursorPos(screen.x, screen.y);
  POINT client = CharPoint(3);
  PostMessageA(edit(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
  Pump(60);
  EXPECT_GT(CountColour(0, 19, CHyperEdit::kLinkHoverColor), 10);
  EXPECT_GT(CountColour(second, second + 19, CHyperEdit::kLinkHoverColor), 10);
}

// Positions are 16-bit in the edit control's answers: a click on character
// 65,536 + n must not stand for character n, and links past the first 65,535
// characters are neither drawn nor opened.
TEST_F(HyperEditTest, TextsLongerThan65535CharactersNeitherAliasNorOpenFarLinks) {
  std::string text = "http://alias.invalid\r\n";
  while (text.size() < 65536 - 3) text += std::string(60, 'a').append("\r\n");
  // Cut to exactly 65,533 characters so that the next positions are known: the line break takes
  // 65,533 and 65,534, and the first z is 65,535. The clicked one is then 65,538, whose low 16
  // bits are 2, inside the first link.
  text.resize(65536 - 3);
  text += "\r\nzzzzzzzzzzzzzzzzzzzzzzzzzz\r\nhttp://far.invalid\r\n";
  // Zero asks for the largest limit the control offers; the length check below confirms that the
  // whole text went in.
  SendMessageA(edit(), EM_SETLIMITTEXT, 0, 0);
  SetText(text);
  ASSERT_EQ(GetWindowTextLengthA(edit()), static_cast<int>(text.size()));
  const std::size_t aliased = text.find("zzzz") + 3;
  ASSERT_GT(aliased, 65536u);
  ASSERT_LT(aliased - 65536, 20u);  // its low 16 bits fall on the first link
  // Brings the far lines into view, so the clicks land on characters really shown.
  SendMessageA(edit(), EM_SETSEL, text.size(), text.size());
  SendMessageA(edit(), EM_SCROLLCARET, 0, 0);
  UpdateWindow(edit());
  Pump(30);
  Click(CharPoint(aliased));
  const std::size_t far_link = text.find("http://far");
  Click(CharPoint(far_link + 3));
  EXPECT_EQ(CountColour(far_link, far_link + 17, CHyperEdit::kLinkColor), 0);
  EXPECT_TRUE(edit_.opened.empty());

  // Back at the top the near link still opens, so the silence before was not the control giving up
  // on long texts.
  SendMessageA(edit(), EM_SETSEL, 0, 0);
  SendMessageA(edit(), EM_SCROLLCARET, 0, 0);
  UpdateWindow(edit());
  Pump(30);
  Click(CharPoint(4));
  EXPECT_EQ(edit_.opened, std::vector<std::string>{"http://alias.invalid"});
}

}  // namespace
}  // namespace stw
