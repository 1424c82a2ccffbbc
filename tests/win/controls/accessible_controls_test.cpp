// What a screen reader in a second process gets from the controls we draw
// ourselves: accessibility_reader.exe asks Wine's oleacc for each control's
// object and writes roles, counts, names, states and the selection, while
// this thread answers (its messages pumped).

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "controls/html_list_ctrl_win.h"
#include "controls/kept_list_items.h"
#include "framework/accessible_win.h"
#include "framework/icon_button_win.h"
#include "framework/tab_strip_win.h"
#include "peer_process_win.h"
#include "picture/png_codec_win.h"

namespace stw {
namespace {

// The reader is looked for beside the running test program: the module path is cut after its last
// backslash and the reader's name put behind it, so "C:\t\tests.exe" gives
// "C:\t\accessibility_reader.exe".
std::string ReaderPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string result = path;
  result.resize(result.find_last_of('\\') + 1);
  return result + "accessibility_reader.exe";
}

// Runs the reader on `window` with `arguments`, pumping this thread's
// messages meanwhile; the lines it wrote.
std::vector<std::string> Read(HWND window, const std::string& arguments = "") {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string output = std::string(folder) + "stw_accessibility.txt";
  // A file left by an earlier run must go first, or its lines could pass for this run's answer
  // when the reader stops before writing.
  DeleteFileA(output.c_str());
  // The output path is quoted because the temporary folder may contain spaces. The arguments stay
  // unquoted, so "1 50000 100000" reaches the reader as three child ids.
  std::string command = "\"";
  command += ReaderPath();
  command += "\" ";
  command += std::to_string(reinterpret_cast<INT_PTR>(window));
  command += " \"";
  command += output;
  command += "\" ";
  command += arguments;
  UniqueKernelHandle process = test::StartProcess(command);
  EXPECT_TRUE(process);
  if (!process) return {};
  HANDLE handle = process.get();
  const DWORD end = GetTickCount() + 60000;
  // The wait also ends when a message arrives, because the reader's WM_GETOBJECT and the calls
  // after it are answered on this thread; waiting for the process alone would leave each side
  // waiting for the other. The 100 ms limit gets the deadline looked at even when no message
  // comes.
  while (MsgWaitForMultipleObjects(1, &handle, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // The signed difference stays right when the tick count wraps: an end of 0x10 seen at
    // 0xFFFFFFF0 leaves 32 ms, not a deadline long past.
    if (static_cast<LONG>(end - GetTickCount()) < 0) {
      ADD_FAILURE() << "the reader did not finish";
      TerminateProcess(handle, 1);
      return {};
    }
  }
  // Starting at 1 makes the check below fail if the exit code cannot be fetched.
  DWORD code = 1;
  GetExitCodeProcess(handle, &code);
  EXPECT_EQ(code, 0u) << "the reader got no accessible object";
  std::vector<std::string> lines;
  std::istringstream text(test::ReadWholeFile(output));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  DeleteFileA(output.c_str());
  return lines;
}

// Must match the reader's "child %ld %ld %ld %s" line to the character, since whole lines are
// compared. The ids count from 1, one more than the control's own index.
std::string Child(long id, long role, long state, const std::string& name) {
  return "child " + std::to_string(id) + " " + std::to_string(role) + " " + std::to_string(state) + " " + name;
}

// Records what the controls tell their parent.
class Parent : public Window {
 public:
  std::vector<std::pair<UINT, int>> notices;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    // The control's id decides which structure lparam is read as, so the ids given at creation
    // must stay 32770 for the list and 32769 for the tab strip. Notifications from other ids are
    // answered but not recorded.
    if (message == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == 32770) {
        notices.emplace_back(header->code, reinterpret_cast<const HTMLLIST_NOTIFY*>(lparam)->nItem);
      } else if (header->idFrom == 32769) {
        notices.emplace_back(header->code, reinterpret_cast<const TabStripNotify*>(lparam)->nItem);
      }
      return 0;
    }
    return DefaultProc(message, wparam, lparam);
  }
};

class AccessibleControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwAccessibleTestParent";
    ASSERT_TRUE(Window::RegisterWindowClass(wc));
    ASSERT_TRUE(parent_.Create(0, "StwAccessibleTestParent", "accessible test", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                               400, nullptr, nullptr));
  }

  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  // Declared first and so destroyed last: COM outlives the parent window and the list a derived
  // fixture adds.
  ComApartment com_;
  Parent parent_;
};

// The reader prints the state as one number, so these masks must hold exactly the bits expected;
// one bit more or less fails the comparison.
constexpr long kSelectable = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
constexpr long kSelected = kSelectable | STATE_SYSTEM_SELECTED;
constexpr long kFocusedSelected = kSelected | STATE_SYSTEM_FOCUSED;

TEST_F(AccessibleControlsTest, TheTabStripIsAPageTabListWithOneTabPerList) {
  TabStrip tabs;
  ASSERT_TRUE(tabs.Create(parent_.hwnd(), 32769, RECT{0, 0, 400, 20}, kTabCloseButton));
  // The index 99 lies past the end for all three, and they still come out in the order inserted.
  for (const char* name : {"Texts Clipboard", "Files Clipboard", "Mine & yours"}) tabs.InsertItem(99, name);
  tabs.SetCurSel(1);
  UpdateWindow(tabs.hwnd());

  // "do=3" names no child to list, so the reader lists all three. It does so before it carries out
  // the action, which is why tab 2 is still the selected one here although tab 3 is selected
  // afterwards.
  const std::vector<std::string> expected = {
      "role " + std::to_string(ROLE_SYSTEM_PAGETABLIST), "count 3", "name ", "selection 2", "focus -1",
      Child(1, ROLE_SYSTEM_PAGETAB, kSelectable, "Texts Clipboard"),
      Child(2, ROLE_SYSTEM_PAGETAB, kSelected, "Files Clipboard"),
      Child(3, ROLE_SYSTEM_PAGETAB, kSelectable, "Mine & yours"),
      "did 3 Switch 0",
  };
  EXPECT_EQ(Read(tabs.hwnd(), "do=3"), expected);
  // Handles what the action may have left in the queue before its effect is checked.
  Pump();
  EXPECT_EQ(tabs.GetCurSel(), 2) << "a tab's default action selects it";
  ASSERT_FALSE(parent_.notices.empty());
  EXPECT_EQ(parent_.notices.back(), std::make_pair(kTabSelChange, 2));
}

TEST_F(AccessibleControlsTest, IconButtonsArePushButtonsNamedByTheirCommand) {
  const struct {
    const char* caption;
    bool drops_menu;
    long role;
    const char* name;
  } cases[] = {
      {"Paste All", false, ROLE_SYSTEM_PUSHBUTTON, "Paste All"},
      {"&Clear All", false, ROLE_SYSTEM_PUSHBUTTON, "Clear All"},
      {"Options", true, ROLE_SYSTEM_BUTTONMENU, "Options"},
  };
  for (const auto& c : cases) {
    IconButton button;
    ASSERT_TRUE(button.Create(parent_.hwnd(), 40, c.caption, RECT{0, 0, 80, 60}));
    // The menu may be empty: having one is what turns the push button into a menu button.
    if (c.drops_menu) button.SetDropDownMenu(UniqueMenu(CreatePopupMenu()));
    const std::vector<std::string> lines = Read(button.hwnd());
    // Read gives no lines when the reader fails, so the count is asserted before the first three
    // are indexed.
    ASSERT_GE(lines.size(), 3u) << c.caption;
    EXPECT_EQ(lines[0], "role " + std::to_string(c.role)) << c.caption;
    EXPECT_EQ(lines[1], "count 0") << c.caption;
    EXPECT_EQ(lines[2], std::string("name ") + c.name) << c.caption;
    button.Destroy();
  }
}

class AccessibleListTest : public AccessibleControlsTest {
 protected:
  void SetUp() override {
    // The parent window has to exist before the list can be created in it.
    AccessibleControlsTest::SetUp();
    ASSERT_TRUE(list_.Create(parent_.hwnd(), RECT{0, 0, 300, 300}, 32770, WS_VISIBLE | WS_VSCROLL | WS_TABSTOP));
    list_.SetOwnerData(&items_, 0);
    list_.SetItemActionName("Paste");
  }
  CHTMLListCtrl list_;
  // Built on list_, so it must be declared after it; it is then also destroyed before it.
  KeptListItems items_{list_};
};

TEST_F(AccessibleListTest, EachItemIsAListItemNamedByItsTextWithoutMarkUp) {
  items_.Append("first", 0);
  items_.Append("<b>bold</b> and <i>plain</i>", 0, HLK_HTML);
  items_.Append("C:\\clips\\third.txt", 0, HLK_PATH);
  UpdateWindow(list_.hwnd());
  list_.SetSelectedItem(1);
  SetForegroundWindow(parent_.hwnd());
  SetFocus(list_.hwnd());
  // Both "focus 2" and the focused state depend on the list really having the keyboard focus, so a
  // failure to get it is reported here rather than as a wrong answer.
  ASSERT_EQ(GetFocus(), list_.hwnd());

  const std::vector<std::string> expected = {
      "role " + std::to_string(ROLE_SYSTEM_LIST), "count 3", "name ", "selection 2", "focus 2",
      Child(1, ROLE_SYSTEM_LISTITEM, kSelectable, "first"),
      Child(2, ROLE_SYSTEM_LISTITEM, kFocusedSelected, "bold and plain"),
      Child(3, ROLE_SYSTEM_LISTITEM, kSelectable, "C:\\clips\\third.txt"),
      "did 3 Paste 0",
  };
  EXPECT_EQ(Read(list_.hwnd(), "do=3"), expected);
  Pump();
  EXPECT_EQ(list_.GetSelectedItem(), 2) << "the default action selects the item";
  ASSERT_FALSE(parent_.notices.empty());
  // The notice carries the item's index, whereas a double click with the mouse sends -1.
  EXPECT_EQ(parent_.notices.back(), std::make_pair(HLN_DBLCLK, 2)) << "and does what a double click does";
}

TEST_F(AccessibleListTest, APictureIsNamedByWhatItIsAndItsSize) {
  Rgba picture{1920, 1080, std::vector<std::uint8_t>(1920 * 1080 * 4, 255)};
  const std::optional<std::string> png = EncodePng(picture);
  ASSERT_TRUE(png);
  items_.Append(*png, 0, HLK_PICTURE);
  items_.Append("a text", 0);
  items_.Append("no picture at all", 0, HLK_PICTURE);
  UpdateWindow(list_.hwnd());

  const std::vector<std::string> lines = Read(list_.hwnd());
  // Five lines about the list itself come first, then one for each of the three children, so the
  // children start at index 5.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[5], Child(1, ROLE_SYSTEM_LISTITEM, kSelectable, "Picture, 1920 by 1080 pixels"));
  EXPECT_EQ(lines[6], Child(2, ROLE_SYSTEM_LISTITEM, kSelectable, "a text"));
  // These bytes are no picture that can be read, so the name has no size.
  EXPECT_EQ(lines[7], Child(3, ROLE_SYSTEM_LISTITEM, kSelectable, "Picture"));
}

TEST_F(AccessibleListTest, AHundredThousandItemsAnswerForTheChildAskedFor) {
  constexpr int kItems = 100000;
  for (int i = 0; i < kItems; ++i) items_.Append("item " + std::to_string(i), 0);
  UpdateWindow(list_.hwnd());
  // Selecting the last item also scrolls it into view, which puts the first and the middle one off
  // the screen.
  list_.SetSelectedItem(kItems - 1);

  const auto start = std::chrono::steady_clock::now();
  // Naming three ids keeps the reader from asking for all 100000 children. Id 50000 is index
  // 49999, hence "item 49999". The time taken is only printed, not checked, as it depends on the
  // machine.
  const std::vector<std::string> lines = Read(list_.hwnd(), "1 50000 100000");
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("reader at %d items (process start included): %lld ms\n", kItems, static_cast<long long>(took.count()));

  // Only the last item is on screen: the others are off-screen and invisible.
  constexpr long kHidden = kSelectable | STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  const std::vector<std::string> expected = {
      "role " + std::to_string(ROLE_SYSTEM_LIST), "count 100000", "name ", "selection 100000", "focus -1",
      Child(1, ROLE_SYSTEM_LISTITEM, kHidden, "item 0"),
      Child(50000, ROLE_SYSTEM_LISTITEM, kHidden, "item 49999"),
      Child(100000, ROLE_SYSTEM_LISTITEM, kSelected, "item 99999"),
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace stw
