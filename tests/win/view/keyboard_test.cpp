// The clip window from the keyboard, as a real window under Wine: real key
// presses (SendInput) reach the focused control through the view's message
// handling, as in the program; each case checks what a user would see.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/wide_text_win.h"
#include "clipboard/clipboard_writer_win.h"
#include "clipboard/html_format.h"
#include "clipboard/text_forms.h"
#include "modal_watcher_win.h"
#include "res/resource.h"
#include "test_frame_win.h"
#include "view/stw_view_win.h"

namespace stw {
namespace {

using test::ModalWatcher;

const char kFrameClass[] = "StwKeyboardTestFrame";

// MapVirtualKeyA gives scan codes without the extended prefix, so these keys need a flag beside
// them; without it an arrow, Delete or Home would arrive as its twin on the numeric pad.
bool Extended(WORD key) {
  switch (key) {
    case VK_DELETE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_APPS:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (Extended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

// The cases' checks read the fixture, so its members are public.
class KeyboardTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { frame_ = test::CreateTestFrame(kFrameClass); }
  static void TearDownTestSuite() { DestroyWindow(frame_); }

  // A fresh collection and view for each test and each case.
  void SetUp() override {
    ASSERT_NE(frame_, nullptr);
    doc_ = std::make_unique<CSTWDoc>();
    view_ = std::make_unique<CSTWView>(options_);
    ASSERT_TRUE(doc().OnNewDocument());
    ASSERT_TRUE(WinClipboardWriter(frame_).PutTextOnClipboard("held at start", {}, false));
    ASSERT_TRUE(view().CreateView(frame_, doc()));
    RECT client{};
    GetClientRect(frame_, &client);
    MoveWindow(view().hwnd(), 0, 0, client.right, client.bottom, TRUE);
    ShowWindow(view().hwnd(), SW_SHOW);
    view().OnInitialUpdate();
    // SendInput goes to the foreground window's thread, so the frame has to be in front before a
    // key is pressed.
    SetForegroundWindow(frame_);
    Pump();
  }

  void TearDown() override {
    // The view was created on the document by reference, so it goes first.
    view_.reset();
    doc_.reset();
  }

  CSTWDoc& doc() { return *doc_; }
  CSTWView& view() { return *view_; }

  // Runs the queue as the program's loop does, the view seeing messages
  // first, for a quarter of a second (timers keep it from ever being empty).
  void Pump() {
    // The unsigned difference read as signed survives the tick counter's wrap: with the end at
    // 0x00000010 and the clock at 0xFFFFFF16 it is 0xFA, 250 ms still to go.
    for (const DWORD end = GetTickCount() + 250; static_cast<LONG>(end - GetTickCount()) > 0;) {
      MSG msg;
      if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        Sleep(5);
        continue;
      }
      // A message the view has taken must not be dispatched as well, or its key could act twice.
      if (view().PreTranslateMessage(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  // Presses the keys together (the first ones held as modifiers) and
  // releases them, as a user does.
  void Press(std::vector<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(KeyInput(key, false));
    // Releases run backwards: {Ctrl, Shift, V} gives Ctrl, Shift, V down, then V, Shift, Ctrl up,
    // six inputs. They are all sent before the queue runs, yet a handler asking GetKeyState still
    // sees Ctrl held at V, because that state follows the messages taken from the queue.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) inputs.push_back(KeyInput(*key, true));
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
    Pump();
  }

  void Focus(HWND window) {
    SetForegroundWindow(frame_);
    SetFocus(window);
    // The check comes after the queue has run, so a handler that passes the focus on shows up
    // here.
    Pump();
    ASSERT_EQ(GetFocus(), window);
  }

  void FillTexts(std::vector<std::string> items) {
    for (auto& item : items) doc().Append(0, std::move(item));
    view().ShowList(0);
  }

  std::vector<std::string> DocList(int list) {
    const ClipList& items = doc().List(list);
    return {items.begin(), items.end()};
  }

  HWND Button(int id) { return GetDlgItem(view().hwnd(), id); }
  HWND TextList() { return view().TextList().hwnd(); }
  HWND FileList() { return view().FileList().hwnd(); }
  HWND Tabs() { return view().Tabs().hwnd(); }

  // A rectangle of a window's client area in screen coordinates.
  static RECT OnScreen(HWND window, RECT rect) {
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  static inline HWND frame_ = nullptr;
  // Stays the same object when a test runs SetUp again for its next case; declared before view_,
  // it also outlives the view built from it.
  Options options_;
  std::unique_ptr<CSTWDoc> doc_;
  std::unique_ptr<CSTWView> view_;
};

TEST_F(KeyboardTest, KeysInTheListsAndOnTheTabs) {
  // Each case starts from three lists ("a", "b", "c" in the first, a path in
  // the second, an empty third), the first list current with "b" selected.
  struct Case {
    const char* name;
    // A function rather than a handle, because each case makes its windows anew and the handle
    // exists only after SetUp.
    std::function<HWND(KeyboardTest&)> focus;
    // The outer list is presses one after another, the inner one keys held together.
    std::vector<std::vector<WORD>> keys;
    std::function<void(KeyboardTest&)> check;
  };
  auto list = [](KeyboardTest& t) { return t.TextList(); };
  auto tabs = [](KeyboardTest& t) { return t.Tabs(); };
  const std::vector<Case> cases = {
      {"Delete removes the selected item and selects the one in its place", list, {{VK_DELETE}},
       [](KeyboardTest& t) {
         EXPECT_EQ(t.DocList(0), (std::vector<std::string>{"a", "c"}));
         EXPECT_EQ(t.view().TextList().GetSelectedItem(), 1);
       }},
      {"Delete twice", list, {{VK_DELETE}, {VK_DELETE}},
       [](KeyboardTest& t) {
         // The second press takes "c" from the end; nothing is left at place 1, so the selection
         // falls back to 0.
         EXPECT_EQ(t.DocList(0), std::vector<std::string>{"a"});
         EXPECT_EQ(t.view().TextList().GetSelectedItem(), 0);
       }},
      {"Delete on the tabs deletes nothing", tabs, {{VK_DELETE}},
       [](KeyboardTest& t) { EXPECT_EQ(t.DocList(0), (std::vector<std::string>{"a", "b", "c"})); }},
      {"Ctrl+Tab shows the next list and its list control takes the focus", list, {{VK_CONTROL, VK_TAB}},
       [](KeyboardTest& t) {
         EXPECT_EQ(t.doc().Current(), 1);
         EXPECT_EQ(t.view().Tabs().GetCurSel(), 1);
         EXPECT_TRUE(IsWindowVisible(t.FileList()));
         EXPECT_EQ(GetFocus(), t.FileList());
       }},
      {"Ctrl+Tab goes round", list, {{VK_CONTROL, VK_TAB}, {VK_CONTROL, VK_TAB}, {VK_CONTROL, VK_TAB}},
       [](KeyboardTest& t) {
         // Three lists, three presses: 0, 1, 2 and back to 0, whose control has the focus again.
         EXPECT_EQ(t.doc().Current(), 0);
         EXPECT_EQ(GetFocus(), t.TextList());
       }},
      {"Ctrl+Shift+Tab goes back round to the last list", list, {{VK_CONTROL, VK_SHIFT, VK_TAB}},
       [](KeyboardTest& t) { EXPECT_EQ(t.doc().Current(), 2); }},
      {"Ctrl+Page Down and Ctrl+Page Up", tabs, {{VK_CONTROL, VK_NEXT}, {VK_CONTROL, VK_NEXT}, {VK_CONTROL, VK_PRIOR}},
       [](KeyboardTest& t) {
         // Pressed on the tabs, the same kind of switch (0, 1, 2, back to 1) leaves the focus
         // there instead of moving it to the list.
         EXPECT_EQ(t.doc().Current(), 1);
         EXPECT_EQ(GetFocus(), t.Tabs());
       }},
      {"Right and Left on the tabs switch lists", tabs, {{VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}, {VK_LEFT}},
       [](KeyboardTest& t) {
         // The third Right is expected to stop at the last tab: 0, 1, 2, 2, then Left to 1. Going
         // round would end on 2.
         EXPECT_EQ(t.doc().Current(), 1);
         EXPECT_EQ(t.view().Tabs().GetCurSel(), 1);
       }},
      {"F2 renames the current list and gives the focus back", list,
       {{VK_CONTROL, VK_TAB}, {VK_F2}, {'N'}, {'E'}, {'W'}, {VK_RETURN}},
       [](KeyboardTest& t) {
         // The letters are sent without Shift, hence lower case, and replace the whole old name.
         // The first press has made list 1 current, so the file list is where the focus returns.
         EXPECT_EQ(t.doc().Name(1), "new");
         EXPECT_EQ(t.view().Tabs().GetItemText(1), "new");
         EXPECT_EQ(GetFocus(), t.FileList());
       }},
      {"Escape ends a rename from F2 without a change", tabs, {{VK_F2}, {'X'}, {VK_ESCAPE}},
       [](KeyboardTest& t) {
         EXPECT_EQ(t.doc().Name(0), "Texts Clipboard");
         EXPECT_EQ(GetFocus(), t.Tabs());
       }},
      {"End, then Enter opens the editor on the last item", list, {{VK_END}, {VK_RETURN}},
       [](KeyboardTest& t) {
         EXPECT_TRUE(t.view().IsEditing());
         EXPECT_EQ(WindowText(GetDlgItem(t.view().hwnd(), IDC_ITEM_EDITOR)), "c");
       }},
      {"Tab from the editor reaches OK, and Enter on it stores the text", list,
       {{VK_HOME}, {VK_RETURN}, {VK_END}, {'Z'}, {VK_CONTROL, VK_TAB}, {VK_TAB}, {VK_RETURN}},
       [](KeyboardTest& t) {
         EXPECT_FALSE(t.view().IsEditing());
         // Home moves to "a", Enter opens it, End puts the caret after the text and Z adds "z".
         // Ctrl+Tab in the editor types a tab character instead of switching lists, so it is the
         // plain Tab that leaves for OK.
         EXPECT_EQ(t.DocList(0), (std::vector<std::string>{"az\t", "b", "c"}));
         EXPECT_EQ(GetFocus(), t.TextList());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp once and will run TearDown after the last case, so
    // each round first closes the fixture it finds and then opens a new one.
    TearDown();
    SetUp();
    doc().AddTextList("third");
    doc().Append(1, "C:\\file.txt");
    FillTexts({"a", "b", "c"});
    view().TextList().SetSelectedItem(1);
    view().FileList().SetSelectedItem(0);
    Focus(c.focus(*this));
    for (const std::vector<WORD>& keys : c.keys) Press(keys);
    c.check(*this);
  }
}

TEST_F(KeyboardTest, TabAndShiftTabGoRoundTheTabsTheListAndTheButtons) {
  FillTexts({"a"});
  const std::vector<HWND> ring = {Tabs(), TextList(), Button(ID_PASTE), Button(ID_PASTE_ALL), Button(ID_CLEAR_LIST),
                                  Button(IDC_OPTIONS_BUTTON)};
  Focus(Tabs());
  // Six stops: i = 6 gives index 0, so the last press must come back to the tabs, where the way
  // back then starts.
  for (std::size_t i = 1; i <= ring.size(); ++i) {
    Press({VK_TAB});
    EXPECT_EQ(GetFocus(), ring[i % ring.size()]) << i;
  }
  // From the tabs, i = 6 expects the options button at index 5, and i = 1 the tabs again.
  for (std::size_t i = ring.size(); i > 0; --i) {
    Press({VK_SHIFT, VK_TAB});
    EXPECT_EQ(GetFocus(), ring[i - 1]) << i;
  }
}

TEST_F(KeyboardTest, TheFocusShowsOnceTheKeyboardIsUsed) {
  FillTexts({"a"});
  Focus(TextList());
  // Moves by key press, not by Focus(), since Windows can hide focus rectangles until the keyboard
  // is used.
  Press({VK_SHIFT, VK_TAB});
  ASSERT_EQ(GetFocus(), Tabs());
  // The current tab draws its focus rectangle: its picture changes with the focus.
  RECT tab{};
  ASSERT_TRUE(view().Tabs().GetItemRect(0, &tab));
  // Reads two rows of pixels, 3 from the top and bottom edges of the tab. UpdateWindow has pending
  // painting done first, or the old picture could be read.
  auto picture = [&] {
    UpdateWindow(Tabs());
    HDC dc = GetDC(Tabs());
    std::vector<COLORREF> pixels;
    for (int x = tab.left; x < tab.right; ++x) pixels.push_back(GetPixel(dc, x, tab.top + 3));
    for (int x = tab.left; x < tab.right; ++x) pixels.push_back(GetPixel(dc, x, tab.bottom - 3));
    ReleaseDC(Tabs(), dc);
    return pixels;
  };
  const std::vector<COLORREF> focused = picture();
  Press({VK_TAB});
  ASSERT_EQ(GetFocus(), TextList());
  EXPECT_NE(picture(), focused);
}

TEST_F(KeyboardTest, EnterOnAFocusedButtonRunsThatButton) {
  FillTexts({"a", "b"});
  view().TextList().SetSelectedItem(1);
  Focus(Button(ID_PASTE));
  Press({VK_RETURN});
  EXPECT_FALSE(view().IsEditing());  // not the default button's edit
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  // The handle belongs to the clipboard: the text is read while it is locked and the clipboard
  // open, and it is unlocked but not freed.
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "b");
  GlobalUnlock(data);
  CloseClipboard();

  Focus(Button(ID_CLEAR_LIST));
  Press({VK_SPACE});
  EXPECT_TRUE(doc().List(0).empty());
}

// The clipboard's text as another program reads it, and whether it offers `format`.
std::string ClipboardText() {
  // Declared before the lock, so destroyed after it: the memory is unlocked before the clipboard
  // closes. An empty result can also mean that the clipboard did not open or holds no text.
  ClipboardOpening opening(nullptr, 50);
  HANDLE data = opening.is_open() ? GetClipboardData(CF_UNICODETEXT) : nullptr;
  if (!data) return {};
  GlobalLockGuard lock(data);
  return Narrow(static_cast<const wchar_t*>(lock.get()));
}

bool ClipboardOffers(UINT format) { return IsClipboardFormatAvailable(format) != FALSE; }

TEST_F(KeyboardTest, CtrlShiftVPastesTheSelectedItemAsPlainTextExceptInAField) {
  doc().Append(1, "C:\\file.txt");
  doc().Append(0, "a");
  doc().Append(0, "b", kItemFlagsNone, {HtmlFormatBlock("<b>b</b>"), "{\\rtf1 \\b b}"});
  view().ShowList(0);
  view().TextList().SetSelectedItem(1);
  Focus(TextList());
  Press({VK_CONTROL, VK_SHIFT, 'V'});
  EXPECT_EQ(ClipboardText(), "b");
  EXPECT_FALSE(ClipboardOffers(RegisterClipboardFormatA(kHtmlFormatName)));
  EXPECT_FALSE(ClipboardOffers(RegisterClipboardFormatA(kRtfFormatName)));

  // A file goes out as its path, a text.
  view().ShowList(1);
  view().FileList().SetSelectedItem(0);
  Focus(FileList());
  Press({VK_CONTROL, VK_SHIFT, 'V'});
  EXPECT_EQ(ClipboardText(), "C:\\file.txt");
  EXPECT_FALSE(ClipboardOffers(CF_HDROP));

  // The find box keeps the key: nothing is written.
  view().ShowList(0);
  view().TextList().SetSelectedItem(0);
  test::SendViewCommand(view(), ID_FIND);
  Pump();
  ASSERT_EQ(GetFocus(), view().Finder().BoxWindow());
  const DWORD sequence = GetClipboardSequenceNumber();
  Press({VK_CONTROL, VK_SHIFT, 'V'});
  // The number changes with each change of the clipboard, so even the same text written again
  // would show. With "a" selected, a paste would also have replaced the path.
  EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
  EXPECT_EQ(ClipboardText(), "C:\\file.txt");
}

TEST_F(KeyboardTest, TheItemMenuOpensAtTheSelectedItemAndItsDeleteDeletesIt) {
  std::vector<std::string> items;
  for (int i = 0; i < 40; ++i) items.push_back("item " + std::to_string(i));
  FillTexts(items);
  Focus(TextList());
  for (WORD menu_key : {WORD{VK_APPS}, WORD{VK_F10}}) {
    SCOPED_TRACE(menu_key);
    Press({VK_END});
    Press({VK_UP});  // the last but one, scrolled into view at the bottom
    // The first round has 40 items, so place 38; the second has 39, so place 37.
    ASSERT_EQ(view().TextList().GetSelectedItem(), static_cast<int>(doc().List(0).size()) - 2);
    RECT item{};
    ASSERT_TRUE(view().TextList().GetItemRect(view().TextList().GetSelectedItem(), &item));
    item = OnScreen(TextList(), item);
    // Down to "Modifier", then past it to "Coller", "Coller tout", "Coller sans mise en forme", "Effacer".
    ModalWatcher watcher({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    // Read before the menu opens, because its command removes the item. The texts are all
    // different, so a count of 0 below means that this one is gone.
    const std::string deleted = doc().Item(0, view().TextList().GetSelectedItem());
    if (menu_key == VK_F10) {
      Press({VK_SHIFT, VK_F10});
    } else {
      Press({VK_APPS});
    }
    // Press returns once the menu has closed: the menu's own loop runs inside Pump while the
    // watcher's thread types the keys. The entries are stored before the first key is posted, so
    // they are here by now.
    ASSERT_EQ(watcher.Menus().size(), 1u);
    EXPECT_EQ(watcher.Menus()[0][0], "&Modifier");
    // The menu hangs from the item's bottom left corner, wherever the mouse is
    // (or, with no room below, rises from it).
    const RECT menu = watcher.MenuRects()[0];
    EXPECT_EQ(menu.left, item.left);
    EXPECT_TRUE(menu.top == item.bottom || menu.bottom == item.bottom) << menu.top << " " << menu.bottom;
    EXPECT_EQ(std::count(doc().List(0).begin(), doc().List(0).end(), deleted), 0);
  }
  EXPECT_EQ(doc().List(0).size(), 38u);
}

TEST_F(KeyboardTest, ShiftF10OnTheTabsOpensTheirMenuAtTheCurrentTab) {
  Focus(Tabs());
  Press({VK_RIGHT});
  ASSERT_EQ(doc().Current(), 1);
  RECT tab{};
  ASSERT_TRUE(view().Tabs().GetItemRect(1, &tab));
  tab = OnScreen(Tabs(), tab);
  // The watcher has to exist before the press, as the open menu keeps this thread busy until it is
  // answered.
  ModalWatcher watcher({VK_DOWN, VK_RETURN});
  Press({VK_SHIFT, VK_F10});
  ASSERT_EQ(watcher.Menus(), (std::vector<std::vector<std::string>>{{"&Rename"}}));
  EXPECT_EQ(watcher.MenuRects()[0].left, tab.left);
  EXPECT_EQ(watcher.MenuRects()[0].top, tab.bottom);
  // "Rename" chosen: the current tab's name is open for editing.
  HWND editor = view().Tabs().GetLabelEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(WindowText(editor), "Files Clipboard");
  EXPECT_EQ(GetFocus(), editor);
}

}  // namespace
}  // namespace stw
