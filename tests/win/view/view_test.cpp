// The clip window as a real window under Wine: commands sent as WM_COMMAND,
// mouse and keys sent to the real controls, which report to the view as
// they do in the program.

#include "view/stw_view_win.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "clipboard/clipboard_writer_win.h"
#include "picture/dib.h"
#include "view/view_texts.h"
#include "modal_watcher_win.h"
#include "test_frame_win.h"
#include "res/resource.h"

namespace stw {
namespace {

using test::ModalWatcher;

const char kFrameClass[] = "StwViewTestFrame";

// A top-level window standing in for the main frame, the collection and the
// view, shown and laid out as in the program.
class ViewTest : public ::testing::Test {
 protected:
  // One frame for all tests: destroying a top-level window costs seconds
  // under Wine without a window manager.
  static void SetUpTestSuite() {
    // Made without a procedure of its own, the frame does not lay the view out when its size
    // changes, so the tests call FitViewToFrame themselves.
    frame_ = test::CreateTestFrame(kFrameClass);
  }

  // Runs once after the last test, when each test's view has already been destroyed by TearDown.
  static void TearDownTestSuite() { DestroyWindow(frame_); }

  void SetUp() override {
    ASSERT_NE(frame_, nullptr);
    // The frame outlives each test, so its size is put back to the one it was made with.
    MoveWindow(frame_, 0, 0, 420, 640, TRUE);
    // The document gets its lists before the view is created on it.
    ASSERT_TRUE(doc_.OnNewDocument());
    // What the clipboard holds when the view joins the viewer chain is not a
    // copy of the user's.
    ASSERT_TRUE(WinClipboardWriter(frame_).PutTextOnClipboard("held at start", {}, false));
    ASSERT_TRUE(view_.CreateView(frame_, doc_));
    ShowWindow(view_.hwnd(), SW_SHOW);
    test::FitViewToFrame(view_, frame_);
    view_.OnInitialUpdate();
    // Lets the first clipboard notice arrive before the test body starts; the first test counts on
    // filed() being 1 by then.
    Pump();
  }

  // Takes the view's window down while the document is still alive; the frame stays for the next
  // test.
  void TearDown() override { view_.Destroy(); }

  // Queued messages pass the view's PreTranslateMessage first. A key sent with SendMessageA goes
  // straight to its control and skips that step, so tests of the view's own keys post them and
  // then call this.
  void Pump() { test::PumpThroughView(view_); }

  // Pumps until `done()` holds or about `ms` milliseconds have passed.
  template <class Done>
  void PumpUntil(Done done, int ms = 2000) {
    for (int waited = 0; waited < ms && !done(); waited += 10) {
      Pump();
      Sleep(10);
    }
  }

  // The command is sent, not posted: what it does directly is done when this returns, and only
  // what it posts in turn needs a Pump().
  void Command(UINT id) { test::SendViewCommand(view_, id); }

  // Both flags start false, and an id the view does not answer for fails the test instead of
  // passing as a disabled command.
  CommandState State(UINT id) {
    CommandState state{false, false};
    EXPECT_TRUE(view_.OnCommandState(id, state)) << id;
    return state;
  }

  // Items of the list on show, as its control holds them.
  std::vector<std::string> Shown() {
    // Reads the control, not the document, so a long text item comes back in its cut form;
    // DocList() gives the whole one.
    CHTMLListCtrl& list = view_.GetCurrentListCtrl();
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i));
    return texts;
  }

  // A copy in the same type as Shown(), so the two can be compared directly.
  std::vector<std::string> DocList(int list) {
    const ClipList& items = doc_.List(list);
    return {items.begin(), items.end()};
  }

  // Adds behind what the list already holds, in the order given, and makes `list` the one on show.
  void FillTexts(int list, std::vector<std::string> items) {
    for (auto& item : items) doc_.Append(list, std::move(item));
    view_.ShowList(list);
  }

  // Packs client coordinates as mouse messages carry them, x in the low word and y in the high
  // one: {10, 5} becomes 0x0005000A.
  static LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

  // The point is in the strip's own coordinates, which is what the click helpers below expect.
  POINT TabCentre(int tab) {
    RECT rect{};
    EXPECT_TRUE(view_.Tabs().GetItemRect(tab, &rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  // A menu opened by the click runs inside these calls, so a ModalWatcher has to exist before this
  // is called. The button-up carries no button flag because the button is no longer held.
  void RightClickTabs(POINT p) {
    SendMessageA(view_.Tabs().hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, At(p));
    SendMessageA(view_.Tabs().hwnd(), WM_RBUTTONUP, 0, At(p));
  }

  void LeftClickTabs(POINT p) {
    SendMessageA(view_.Tabs().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
    SendMessageA(view_.Tabs().hwnd(), WM_LBUTTONUP, 0, At(p));
  }

  // IsWindowVisible also answers no when a parent is hidden, so a yes here means that the view and
  // the frame are shown too.
  bool Visible(HWND window) { return IsWindowVisible(window) != FALSE; }

  // Shared by the whole suite, while the members below are made anew for each test.
  static inline HWND frame_ = nullptr;
  CSTWDoc doc_;
  Options options_;
  // Declared last because it is built on options_; members are destroyed in reverse order, so the
  // view goes before the options and the document.
  CSTWView view_{options_};
};

// Fixes the numbering the other tests use: list 0 holds texts and list 1 holds files.
TEST_F(ViewTest, NewDocumentShowsItsTwoListsAsTabs) {
  TabStrip& tabs = view_.Tabs();
  ASSERT_EQ(tabs.GetItemCount(), 2);
  EXPECT_EQ(tabs.GetItemText(0), "Texts Clipboard");
  EXPECT_EQ(tabs.GetItemText(1), "Files Clipboard");
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_TRUE(Visible(view_.TextList().hwnd()));
  EXPECT_FALSE(Visible(view_.FileList().hwnd()));
  EXPECT_FALSE(Visible(GetDlgItem(view_.hwnd(), IDC_ITEM_EDITOR)));
  EXPECT_FALSE(Visible(GetDlgItem(view_.hwnd(), ID_EDIT_OK)));
  // The watcher's first reading came and was swallowed.
  EXPECT_EQ(view_.Exchange().filed(), 1);
  EXPECT_FALSE(view_.Exchange().m_bIgnoreNextChange);
  // The text put on the clipboard in SetUp is not in the list, and it has not marked the document
  // as changed.
  EXPECT_TRUE(doc_.List(0).empty());
  EXPECT_FALSE(doc_.IsModified());
}

TEST_F(ViewTest, NewListsAreNamedByTheirPositionAndShown) {
  Command(ID_ADD_TEXT_LIST);
  EXPECT_EQ(view_.Tabs().GetItemCount(), 3);
  EXPECT_EQ(view_.Tabs().GetItemText(2), "Texts N\u00B0:3");
  EXPECT_EQ(view_.Tabs().GetCurSel(), 2);
  EXPECT_EQ(doc_.Current(), 2);
  EXPECT_TRUE(Visible(view_.TextList().hwnd()));
  EXPECT_EQ(view_.TextList().GetItemCount(), 0);
  EXPECT_TRUE(doc_.IsModified());

  struct Added {
    UINT command;
    int index;
    const char* name;
    ClipKind kind;
    HWND shown;
  };
  const HWND lists[] = {view_.TextList().hwnd(), view_.FileList().hwnd(), view_.PictureList().hwnd()};
  for (const Added& added : {Added{ID_ADD_FILES_LIST, 3, "Fichiers N\u00B0:4", kFileList, lists[1]},
                             Added{ID_ADD_PICTURES_LIST, 4, "Pictures N\u00B0:5", kPictureList, lists[2]}}) {
    Command(added.command);
    EXPECT_EQ(view_.Tabs().GetItemText(added.index), added.name);
    EXPECT_EQ(doc_.Name(added.index), added.name);
    EXPECT_EQ(doc_.Kind(added.index), added.kind);
    EXPECT_EQ(doc_.Current(), added.index);
    for (HWND list : lists) EXPECT_EQ(Visible(list), list == added.shown) << added.name;
  }
  EXPECT_EQ(view_.PictureList().GetItemCount(), 0);
}

TEST_F(ViewTest, LongTabNamesKeepEveryTabInPlace) {
  // The two lists land behind those of a new document, at positions 2 and 3.
  doc_.AddTextList(std::string(40, 'L'));
  doc_.AddFileList("after");
  view_.ShowList(3);
  ASSERT_EQ(view_.Tabs().GetItemCount(), 4);
  // The strip holds the whole name and cuts only what it draws.
  EXPECT_EQ(view_.Tabs().GetItemText(2), std::string(40, 'L'));
  EXPECT_EQ(view_.Tabs().GetItemText(3), "after");
  EXPECT_EQ(view_.Tabs().GetCurSel(), 3);
  EXPECT_EQ(doc_.Name(2), std::string(40, 'L'));
}

TEST_F(ViewTest, RenamingALongNameStartsFromTheWholeNameAndKeepsItWhenAccepted) {
  doc_.AddTextList(std::string(40, 'L'));
  view_.ShowList(2);
  // EditLabel answers 0 when the editor opens and another value when it refuses.
  ASSERT_EQ(view_.Tabs().EditLabel(2), 0);
  HWND editor = view_.Tabs().GetLabelEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(WindowText(editor), std::string(40, 'L'));
  // The name is accepted unchanged, so a name taken from the cut text the strip draws would come
  // back shorter in the checks below.
  SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
  Pump();
  EXPECT_EQ(doc_.Name(2), std::string(40, 'L'));
  EXPECT_EQ(view_.Tabs().GetItemText(2), std::string(40, 'L'));
}

TEST_F(ViewTest, LongItemsAreShownCutAndTheirTooltipTheSame) {
  // The two lengths lie on either side of the limit: 300 characters are shown whole, while 301 are
  // cut to 300 and given " ...", which makes 304 on show.
  const std::string exact(300, 'e');
  const std::string longer = std::string(300, 'l') + "X";
  FillTexts(0, {exact, longer});
  EXPECT_EQ(Shown(), (std::vector<std::string>{exact, std::string(300, 'l') + " ..."}));
  EXPECT_EQ(doc_.Item(0, 1), longer);

  UpdateWindow(view_.TextList().hwnd());
  RECT second{};
  ASSERT_TRUE(view_.TextList().GetItemRect(1, &second));
  RECT window{};
  GetWindowRect(view_.TextList().hwnd(), &window);
  // An item's rectangle counts from the list's corner but the tooltip's point is on the screen, so
  // the window's position is added. The point lies 10 right of and 3 below the item's corner.
  POINT tip{window.left + second.left + 10, window.top + second.top + 3};
  TooltipInfo record;
  // The notice carries pointers to `tip` and `record`, and the view answers by writing through
  // them. Because it is sent, both locals are still alive while it is handled.
  TooltipDisplayNotify display{{view_.Tooltip().hwnd(), 0, kTooltipBeforeShow}, view_.TextList().hwnd(), &tip, &record};
  SendMessageA(view_.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&display));
  EXPECT_EQ(record.text, std::string(300, 'l') + " ...");
  // The view has moved the point from inside the item to one pixel right of its left edge and one
  // below its bottom, so the tooltip does not cover the item.
  EXPECT_EQ(tip.x, window.left + second.left + 1);
  EXPECT_EQ(tip.y, window.top + second.bottom + 1);
}

TEST_F(ViewTest, EmptyRenameIsRefusedAndTheNameKept) {
  TabStrip& tabs = view_.Tabs();
  EXPECT_NE(tabs.EditLabel(1), 0);  // only the selected tab
  {
    // The refusal opens a message box that holds this thread until it closes, so the watcher has
    // to be in place before Return is sent.
    ModalWatcher watcher;
    ASSERT_EQ(tabs.EditLabel(0), 0);
    SetWindowTextA(tabs.GetLabelEditor(), "");
    SendMessageA(tabs.GetLabelEditor(), WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    EXPECT_EQ(watcher.MessageTexts(), std::vector<std::string>{"Invalid label name"});
  }
  EXPECT_EQ(doc_.Name(0), "Texts Clipboard");
  EXPECT_EQ(tabs.GetItemText(0), "Texts Clipboard");
  // Cleared so that the flag checked at the end can only come from the accepted rename.
  doc_.SetModifiedFlag(false);
  ASSERT_EQ(tabs.EditLabel(0), 0);
  SetWindowTextA(tabs.GetLabelEditor(), "Mine");
  SendMessageA(tabs.GetLabelEditor(), WM_KEYDOWN, VK_RETURN, 1);
  Pump();
  EXPECT_EQ(doc_.Name(0), "Mine");
  EXPECT_EQ(tabs.GetItemText(0), "Mine");
  EXPECT_TRUE(doc_.IsModified());
}

TEST_F(ViewTest, RenameOnAnEmptyPartOfTheStripReportsTheRefusal) {
  RECT strip{};
  GetClientRect(view_.Tabs().hwnd(), &strip);
  RECT last{};
  ASSERT_TRUE(view_.Tabs().GetItemRect(1, &last));
  const POINT empty{last.right + 40, (last.top + last.bottom) / 2};
  // With wider tabs the point could fall off the strip, and the click would then test something
  // else.
  ASSERT_LT(empty.x, strip.right);
  // Down marks the menu's only entry and Return chooses it; the message box that follows is read
  // by the same watcher.
  ModalWatcher watcher({VK_DOWN, VK_RETURN});
  RightClickTabs(empty);
  ASSERT_EQ(watcher.Menus(), (std::vector<std::vector<std::string>>{{"&Rename"}}));
  const std::vector<std::string> messages = watcher.MessageTexts();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "EditLabel(...) failed.\nPossible errors:\n1. Item index out of range.\n2. Item not selected.\n"
            "3. CTCS_EDITLABELS style not specified.");
}

TEST_F(ViewTest, RightClickOnAnotherTabMarksItButKeepsTheList) {
  FillTexts(0, {"alpha"});
  {
    ModalWatcher watcher;
    RightClickTabs(TabCentre(1));
    EXPECT_EQ(watcher.Menus().size(), 1u);
  }
  // The strip's mark and the list on show now differ: tab 1 is marked while list 0 is still
  // current.
  EXPECT_EQ(view_.Tabs().GetCurSel(), 1);
  EXPECT_EQ(doc_.Current(), 0);
  EXPECT_TRUE(Visible(view_.TextList().hwnd()));
  EXPECT_FALSE(Visible(view_.FileList().hwnd()));

  // This tab is already marked, yet the click must still switch the list. A view that acted only
  // when the strip's selection changed would stay on list 0.
  LeftClickTabs(TabCentre(1));
  EXPECT_EQ(doc_.Current(), 1);
  EXPECT_TRUE(Visible(view_.FileList().hwnd()));
}

TEST_F(ViewTest, TooLowAWindowKeepsTheListHeight) {
  RECT before{};
  GetWindowRect(view_.TextList().hwnd(), &before);
  // Forty pixels cannot hold the strip, a list and the button row together. The list then keeps
  // its old height but still takes the new width of 300.
  MoveWindow(view_.hwnd(), 0, 0, 300, 40, TRUE);
  RECT after{};
  // These rectangles are in screen coordinates, which does not matter here because only their
  // differences are compared.
  GetWindowRect(view_.TextList().hwnd(), &after);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_EQ(after.right - after.left, 300);
  test::FitViewToFrame(view_, frame_);
  RECT client{};
  GetClientRect(view_.hwnd(), &client);
  RECT button{};
  GetWindowRect(GetDlgItem(view_.hwnd(), ID_PASTE), &button);
  // A RECT is passed as its two corner points, hence the count of 2; the null window stands for
  // the screen.
  MapWindowPoints(nullptr, view_.hwnd(), reinterpret_cast<POINT*>(&button), 2);
  EXPECT_EQ(button.bottom, client.bottom);  // the row sits at the bottom
}

TEST_F(ViewTest, AMissingPathIsListedWithIconZero) {
  char system_dir[MAX_PATH] = {};
  GetSystemDirectoryA(system_dir, sizeof system_dir);
  const std::string existing = std::string(system_dir) + "\\notepad.exe";
  const std::string missing = "C:\\no\\such\\file.txt";
  doc_.Append(1, missing);
  doc_.Append(1, existing);
  view_.ShowList(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{missing, existing}));
  EXPECT_EQ(view_.FileIconOf(missing), 0);
  SHFILEINFOA info{};
  // The index in the system's image list differs between systems, so the expected value is asked
  // of the shell here. With SHGFI_SYSICONINDEX the call returns the image list's handle, and zero
  // means failure.
  ASSERT_NE(SHGetFileInfoA(existing.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON), 0u);
  EXPECT_EQ(view_.FileIconOf(existing), info.iIcon);
}

TEST_F(ViewTest, EditShowsTheWholeItemAndStoresTheEditedText) {
  // At 400 characters the list shows this item cut, so an editor filled from the list's text
  // instead of the document's would fail the length check.
  const std::string item(400, 'q');
  FillTexts(0, {"first", item});
  view_.TextList().SetSelectedItem(1);
  HWND editor = GetDlgItem(view_.hwnd(), IDC_ITEM_EDITOR);
  Command(ID_EDIT_ITEM);
  ASSERT_TRUE(view_.IsEditing());
  EXPECT_TRUE(Visible(editor));
  EXPECT_TRUE(Visible(GetDlgItem(view_.hwnd(), ID_EDIT_OK)));
  EXPECT_FALSE(Visible(view_.TextList().hwnd()));
  EXPECT_FALSE(Visible(view_.Tabs().hwnd()));
  EXPECT_FALSE(Visible(GetDlgItem(view_.hwnd(), ID_PASTE)));
  EXPECT_EQ(GetWindowTextLengthA(editor), 400);

  const std::string edited = item + "r";
  SetWindowTextA(editor, edited.c_str());
  // Cleared so that the flag checked after OK comes from storing the edit.
  doc_.SetModifiedFlag(false);
  Command(ID_EDIT_OK);
  EXPECT_FALSE(view_.IsEditing());
  EXPECT_FALSE(Visible(editor));
  EXPECT_TRUE(Visible(view_.TextList().hwnd()));
  EXPECT_FALSE(Visible(view_.FileList().hwnd()));
  EXPECT_EQ(doc_.Item(0, 1), edited);
  // The added letter is character 401, far beyond the 300 on show, so only the document's text can
  // prove that the edit was stored.
  EXPECT_EQ(Shown()[1], std::string(300, 'q') + " ...");
  EXPECT_TRUE(doc_.IsModified());

  // The item is still selected after OK, so the editor opens on it again without a new selection.
  Command(ID_EDIT_ITEM);
  SetWindowTextA(editor, "");
  Command(ID_EDIT_OK);
  // An empty text is stored as an empty item; it does not remove the item.
  EXPECT_EQ(doc_.Item(0, 1), "");
}

TEST_F(ViewTest, OkAfterSwitchingToAFileListDoesNothing) {
  FillTexts(0, {"a"});
  doc_.Append(1, "C:\\x");
  view_.TextList().SetSelectedItem(0);
  Command(ID_EDIT_ITEM);
  ASSERT_TRUE(view_.IsEditing());
  // The editor stays open when the list on show changes, which is how OK can arrive with a file
  // list current.
  view_.ShowList(1);
  // Index 0 is selected in both lists, so the selection alone does not tell which one the edited
  // text belongs to.
  view_.FileList().SetSelectedItem(0);
  EXPECT_FALSE(State(ID_EDIT_ITEM).enabled);
  Command(ID_EDIT_OK);
  EXPECT_TRUE(view_.IsEditing());
  EXPECT_EQ(doc_.Item(0, 0), "a");
}

TEST_F(ViewTest, EnterOpensTheEditorInATextListOnly) {
  doc_.Append(1, "C:\\x");
  view_.ShowList(1);
  view_.FileList().SetSelectedItem(0);
  SetFocus(view_.FileList().hwnd());
  // Posted, not sent, so that the key passes the view's PreTranslateMessage in Pump() before the
  // control could get it.
  PostMessageA(view_.FileList().hwnd(), WM_KEYDOWN, VK_RETURN, 1);
  Pump();
  EXPECT_FALSE(view_.IsEditing());

  FillTexts(0, {"enter me"});
  view_.TextList().SetSelectedItem(0);
  SetFocus(view_.TextList().hwnd());
  PostMessageA(view_.TextList().hwnd(), WM_KEYDOWN, VK_RETURN, 1);
  Pump();
  ASSERT_TRUE(view_.IsEditing());
  char text[32] = {};
  GetWindowTextA(GetDlgItem(view_.hwnd(), IDC_ITEM_EDITOR), text, sizeof text);
  EXPECT_STREQ(text, "enter me");
}

TEST_F(ViewTest, MovesSwapListAndDocumentAndFollowTheirStates) {
  FillTexts(0, {"a", "b", "c"});
  view_.TextList().SetSelectedItem(1);
  // The middle one of three items can go either way; the ends are checked after each move.
  EXPECT_TRUE(State(ID_MOVE_UP).enabled);
  Command(ID_MOVE_UP);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(DocList(0), Shown());
  // The selection goes along with the moved item, from index 1 to 0, where moving up is no longer
  // possible.
  EXPECT_EQ(view_.TextList().GetSelectedItem(), 0);
  EXPECT_FALSE(State(ID_MOVE_UP).enabled);
  EXPECT_TRUE(State(ID_MOVE_DOWN).enabled);

  view_.TextList().SetSelectedItem(1);
  Command(ID_MOVE_DOWN);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(DocList(0), Shown());
  EXPECT_EQ(view_.TextList().GetSelectedItem(), 2);
  EXPECT_FALSE(State(ID_MOVE_DOWN).enabled);
  Command(ID_MOVE_DOWN);  // disabled: nothing happens
  EXPECT_EQ(DocList(0), (std::vector<std::string>{"b", "c", "a"}));

  // Index -1 stands for no selection, and without one neither move is offered.
  view_.TextList().SetSelectedItem(-1);
  EXPECT_FALSE(State(ID_MOVE_DOWN).enabled);
  EXPECT_FALSE(State(ID_MOVE_UP).enabled);
}

TEST_F(ViewTest, DeleteInTheMiddleLeavesNoSelection) {
  FillTexts(0, {"a", "b", "c"});
  view_.TextList().SetSelectedItem(1);
  doc_.SetModifiedFlag(false);
  Command(ID_DELETE_ITEM);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(DocList(0), Shown());
  // "c" now sits at index 1, where the deleted item was, but it does not inherit the selection, so
  // repeating the command deletes nothing.
  EXPECT_EQ(view_.TextList().GetSelectedItem(), -1);
  EXPECT_FALSE(State(ID_DELETE_ITEM).enabled);
  EXPECT_TRUE(doc_.IsModified());
}

TEST_F(ViewTest, AStaleSelectionCountsAsNone) {
  FillTexts(0, {"a", "b", "c"});
  Command(ID_ADD_TEXT_LIST);
  doc_.Append(2, "only");
  view_.TextList().SetSelectedItem(2);  // kept from list 0, beyond list 2
  view_.ShowList(2);
  // One control shows both text lists and can hold an index from the longer one: 2 was valid among
  // three items, but this list has only index 0.
  for (UINT id : {ID_PASTE, ID_DELETE_ITEM, ID_EDIT_ITEM, ID_MOVE_UP, ID_MOVE_DOWN}) {
    EXPECT_FALSE(State(id).enabled) << id;
  }
  ModalWatcher watcher;
  // The commands are sent although their state is disabled, so each handler has to refuse for
  // itself, without a message and without touching the list.
  for (UINT id : {ID_PASTE, ID_DELETE_ITEM, ID_EDIT_ITEM, ID_MOVE_UP, ID_MOVE_DOWN}) Command(id);
  EXPECT_TRUE(watcher.MessageTexts().empty());
  EXPECT_EQ(DocList(2), std::vector<std::string>{"only"});
  EXPECT_FALSE(view_.IsEditing());
}

TEST_F(ViewTest, ClearAllEmptiesOnlyTheCurrentList) {
  EXPECT_FALSE(State(ID_CLEAR_LIST).enabled);
  // Gives the other list something to lose, so the test can tell clearing one list from clearing
  // both.
  doc_.Append(1, "C:\\kept");
  FillTexts(0, {"a", "b"});
  view_.TextList().SetSelectedItem(1);
  EXPECT_TRUE(State(ID_CLEAR_LIST).enabled);
  Command(ID_CLEAR_LIST);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(doc_.List(0).empty());
  EXPECT_EQ(DocList(1), std::vector<std::string>{"C:\\kept"});
  EXPECT_EQ(view_.TextList().GetSelectedItem(), -1);
  EXPECT_FALSE(State(ID_CLEAR_LIST).enabled);
  // Pasting everything depends on the list having items, not on a selection, so it is disabled
  // along with clearing.
  EXPECT_FALSE(State(ID_PASTE_ALL).enabled);
}

TEST_F(ViewTest, ClearAllListsKeepsTheTabsAndShowsTheFirstList) {
  doc_.Append(0, "t");
  doc_.Append(1, "C:\\f");
  Command(ID_ADD_FILES_LIST);
  doc_.Append(2, "C:\\g");
  view_.ShowList(2);
  EXPECT_TRUE(State(ID_CLEAR_ALL_LISTS).enabled);
  // A file list is on show at this point, so the return to list 0 has to change the tab, the
  // current list and the visible control.
  Command(ID_CLEAR_ALL_LISTS);
  // Only the items go: the added list keeps its place and its name.
  EXPECT_EQ(doc_.ListCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(doc_.List(i).empty()) << i;
  EXPECT_EQ(doc_.Name(2), "Fichiers N\u00B0:3");
  EXPECT_EQ(view_.Tabs().GetItemCount(), 3);
  EXPECT_EQ(doc_.Current(), 0);
  EXPECT_EQ(view_.Tabs().GetCurSel(), 0);
  EXPECT_TRUE(Visible(view_.TextList().hwnd()));
}

// A real drop: a DROPFILES block with single-byte paths, as the shell
// builds it, sent as WM_DROPFILES.
HDROP MakeDrop(const std::vector<std::string>& paths) {
  // Each path ends with a zero and one more zero ends the whole list: "C:\a" and "C:\b" take 5 + 5
  // + 1 = 11 bytes.
  std::string bytes;
  for (const std::string& path : paths) bytes += path + '\0';
  bytes += '\0';
  // The block is zeroed so that fWide stays FALSE, which marks the paths as single-byte text.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + bytes.size());
  auto* header = static_cast<DROPFILES*>(GlobalLock(block));
  // The paths start right behind the header, and pFiles is their offset from the start of the
  // block.
  header->pFiles = sizeof(DROPFILES);
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), bytes.data(), bytes.size());
  GlobalUnlock(block);
  // Not freed here or by the callers: under the WM_DROPFILES convention the receiving window
  // releases the handle with DragFinish.
  return static_cast<HDROP>(block);
}

TEST_F(ViewTest, DroppedFilesGoToTheEndOfAFileList) {
  doc_.Append(1, "C:\\old");
  view_.ShowList(1);
  // This path has 3 + 300 + 4 = 307 characters, more than MAX_PATH, so a buffer of that size would
  // cut it.
  const std::string long_path = "C:\\" + std::string(300, 'p') + ".txt";
  SendMessageA(view_.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"C:\\a", long_path, "C:\\old"})), 0);
  // A path the list already holds is added again; duplicates are kept.
  EXPECT_EQ(DocList(1), (std::vector<std::string>{"C:\\old", "C:\\a", long_path, "C:\\old"}));
  // Paths are shown whole, even this one, which is longer than the 300 characters at which a text
  // item is cut.
  EXPECT_EQ(Shown(), DocList(1));
}

TEST_F(ViewTest, DroppedFilesOnATextListAddNothing) {
  FillTexts(0, {"t"});
  SendMessageA(view_.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"C:\\a", "C:\\b"})), 0);
  EXPECT_EQ(DocList(0), std::vector<std::string>{"t"});
  // The paths are not diverted to the file list either.
  EXPECT_TRUE(doc_.List(1).empty());
  EXPECT_EQ(Shown(), std::vector<std::string>{"t"});
}

TEST_F(ViewTest, OnlyTheTextListHasAnItemMenu) {
  doc_.Append(1, "C:\\x");
  view_.ShowList(1);
  view_.FileList().SetSelectedItem(0);
  {
    ModalWatcher watcher;
    SendMessageA(view_.FileList().hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
    // Leaves the watcher time to notice a menu, so that finding none means something.
    Sleep(100);
    EXPECT_TRUE(watcher.Menus().empty());
  }
  FillTexts(0, {"a", "b"});
  view_.TextList().SetSelectedItem(0);
  ModalWatcher watcher;
  SendMessageA(view_.TextList().hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
  // The empty strings are the separators between the groups of entries.
  EXPECT_EQ(watcher.Menus(), (std::vector<std::vector<std::string>>{{"&Modifier", "", "&Coller", "Coller &tout",
                                                                     "Coller &sans mise en forme\tCtrl+Maj+V", "",
                                                                     "&Effacer", "Effacer t&out"}}));
}

TEST_F(ViewTest, TheItemMenusDeleteActsOnTheSelectedItem) {
  FillTexts(0, {"a", "b", "c"});
  view_.TextList().SetSelectedItem(2);
  // Down to "Modifier", then past it to "Coller", "Coller tout", "Coller sans mise en forme", "Effacer".
  ModalWatcher watcher({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  SendMessageA(view_.TextList().hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
  // A command posted by the menu is carried out here, before the document is read.
  Pump();
  EXPECT_EQ(DocList(0), (std::vector<std::string>{"a", "b"}));
}

// The options menu as the view's drop-down and as the frame's menu show it:
// the view sets each entry's check mark as the menu opens.
UINT MenuCheck(HWND view, UINT id) {
  // The menu is loaded anew on each call, so a check mark can only come from the message sent
  // below, not from an earlier call.
  UniqueMenu menu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_OPTIONS_MENU)));
  HMENU popup = GetSubMenu(menu.get(), 0);
  SendMessageA(view, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  // GetMenuState gives -1 for an id the menu lacks, and masking that leaves MF_CHECKED, so a
  // missing entry would read as checked. Callers should ask only for ids the menu has.
  return GetMenuState(popup, id, MF_BYCOMMAND) & MF_CHECKED;
}

TEST_F(ViewTest, EachFlipShowsItsCheckMark) {
  const std::vector<std::pair<UINT, std::int32_t Options::*>> flips = {
      {ID_STOP_ALL_COLLECTS, &Options::m_bStopAllCollects}, {ID_STOP_TEXT_COLLECTS, &Options::m_bStopTextCollects},
      {ID_STOP_FILES_COLLECTS, &Options::m_bStopFilesCollects}, {ID_AUTO_ADJUST, &Options::m_bAutoMove},
      {ID_AUTO_ACTIVATE, &Options::m_bAutoActivate},            {ID_ASK_PASTE, &Options::m_bAskPaste},
      {ID_ASK_COPY, &Options::m_bAskCopy},
      {ID_STOP_PICTURES_COLLECTS, &Options::m_bStopPicturesCollects},
  };
  options_.m_bAutoActivate = 0;
  for (auto [id, member] : flips) {
    const bool in_menu = id != ID_AUTO_ACTIVATE && id != ID_ASK_PASTE && id != ID_ASK_COPY;
    EXPECT_FALSE(State(id).checked) << id;
    if (in_menu) {
      EXPECT_EQ(MenuCheck(view_.hwnd(), id), 0u) << id;
    }
    Command(id);
    EXPECT_EQ(options_.*member, 1) << id;
    EXPECT_TRUE(State(id).checked) << id;
    if (in_menu) {
      EXPECT_EQ(MenuCheck(view_.hwnd(), id), static_cast<UINT>(MF_CHECKED)) << id;
    }
    Command(id);
    EXPECT_EQ(options_.*member, 0) << id;
    EXPECT_FALSE(State(id).checked) << id;
    if (in_menu) {
      EXPECT_EQ(MenuCheck(view_.hwnd(), id), 0u) << id;
    }
  }
}

TEST_F(ViewTest, TheOptionsButtonDropsTheOptionsMenuAndRunsTheChosenCommand) {
  ModalWatcher watcher({VK_DOWN, VK_DOWN, VK_RETURN});  // past "Clear All Lists" to "Stop All Collects"
  // The menu opens and closes within this call, so the watcher above needs its keys beforehand.
  SendMessageA(GetDlgItem(view_.hwnd(), IDC_OPTIONS_BUTTON), BM_CLICK, 0, 0);
  Pump();
  const std::vector<std::vector<std::string>> menus = watcher.Menus();
  // Asserted because the lines below index into the result.
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_FALSE(menus[0].empty());
  EXPECT_EQ(menus[0][0], "&Clear All Lists");
  EXPECT_EQ(options_.m_bStopAllCollects, 1);
}

TEST_F(ViewTest, DoubleClickPastesTheSelectedItem) {
  FillTexts(0, {"first", "second"});
  UpdateWindow(view_.TextList().hwnd());
  RECT second{};
  ASSERT_TRUE(view_.TextList().GetItemRect(1, &second));
  const LPARAM at = MAKELPARAM(second.left + 20, second.top + 3);
  // The first click selects the item; the double click further down then acts on that selection.
  SendMessageA(view_.TextList().hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(view_.TextList().hwnd(), WM_LBUTTONUP, 0, at);
  // Read before the double click, so the loop can tell the notice caused by the paste from earlier
  // ones.
  const int filed = view_.Exchange().filed();
  doc_.SetModifiedFlag(false);
  SendMessageA(view_.TextList().hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  // Waits up to 100 rounds of 10 ms, about a second, and stops as soon as the counter moves.
  for (int i = 0; i < 100 && view_.Exchange().filed() == filed; ++i) {
    Pump();
    Sleep(10);
  }
  // The notice of our own write came back and was known as ours.
  EXPECT_GT(view_.Exchange().filed(), filed);
  EXPECT_EQ(view_.Exchange().changes.own_write, 0u);
  EXPECT_FALSE(doc_.IsModified());
  // No window was ever in front to paste into: the user is told.
  EXPECT_TRUE(view_.NoticeBalloon().IsShown());
  EXPECT_EQ(view_.NoticeBalloon().GetShownText(), PasteNotice(PasteOutcome::kNoTarget));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  // The handle still belongs to the clipboard: it is locked for reading and unlocked, but not
  // freed.
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "second");
  GlobalUnlock(data);
  CloseClipboard();
  // The pasted text is not filed a second time as a new copy.
  EXPECT_EQ(DocList(0), (std::vector<std::string>{"first", "second"}));
}

// The target is a window that can never be in front (a child): after the
// bounded wait the item is on the clipboard and the balloon says why.
TEST_F(ViewTest, APasteWhoseTargetNeverComesToTheFrontIsExplained) {
  FillTexts(0, {"waiting"});
  view_.TextList().SetSelectedItem(0);
  // Only a top-level window can be the foreground window, so waiting for this one must run out.
  options_.m_hTargetWnd = view_.FileList().hwnd();
  // The wait happens inside the command, so the balloon can be checked at once, without a Pump().
  Command(ID_PASTE);
  EXPECT_TRUE(view_.NoticeBalloon().IsShown());
  EXPECT_EQ(view_.NoticeBalloon().GetShownText(), PasteNotice(PasteOutcome::kTargetNotInFront));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "waiting");
  GlobalUnlock(data);
  CloseClipboard();
  // Cleared before TearDown destroys the window this handle names.
  options_.m_hTargetWnd = nullptr;
}

// Stands in for the call that registers a clipboard listener. ERROR_ACCESS_DENIED is 5, the number
// the expected message ends with.
BOOL WINAPI RefuseListener(HWND) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// A watcher that cannot start is told once, with its reason, and the
// capture switches show it: off and disabled, in the menu and the tool bar.
TEST_F(ViewTest, AWatcherThatCannotStartIsToldOnceAndTheCaptureSwitchesShowIt) {
  options_.m_bStopTextCollects = 1;
  EXPECT_TRUE(State(ID_STOP_TEXT_COLLECTS).enabled);
  EXPECT_TRUE(State(ID_STOP_TEXT_COLLECTS).checked);
  view_.Exchange().Stop();
  WatcherCalls calls;
  calls.listen = &RefuseListener;
  {
    ModalWatcher watcher;
    view_.StartWatching(calls);
    Pump();
    // A new collection does not tell it again.
    ASSERT_TRUE(doc_.OnNewDocument());
    view_.OnInitialUpdate();
    Pump();
    EXPECT_EQ(watcher.MessageTexts(),
              std::vector<std::string>{
                  "Stashwick cannot watch the clipboard: the system refused to report clipboard changes (error 5)."});
  }
  for (UINT id : {ID_STOP_ALL_COLLECTS, ID_STOP_TEXT_COLLECTS, ID_STOP_FILES_COLLECTS, ID_STOP_PICTURES_COLLECTS}) {
    EXPECT_FALSE(State(id).enabled) << id;
    EXPECT_FALSE(State(id).checked) << id;
  }
  EXPECT_TRUE(State(ID_AUTO_ACTIVATE).enabled);
  options_.m_bStopTextCollects = 0;
}

}  // namespace
}  // namespace stw

namespace stw {
namespace {

void PutOnClipboard(UINT format, std::string_view bytes) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  SetClipboardData(format, block);
  CloseClipboard();
}

void CopyText(const char* text) { PutOnClipboard(CF_TEXT, std::string_view(text, std::strlen(text) + 1)); }

// A 2 x 2 opaque picture as a screenshot tool copies it: a 32-bit CF_DIB.
void CopyPicture() { PutOnClipboard(CF_DIB, DibFromRgba(Rgba{2, 2, std::vector<std::uint8_t>(16, 255)})); }

TEST_F(ViewTest, ACopiedTextShowsAtTheTopOfTheFirstList) {
  Command(ID_ADD_FILES_LIST);
  CopyText("copied");
  PumpUntil([&] { return !doc_.List(0).empty(); }, 500);
  EXPECT_EQ(DocList(0), std::vector<std::string>{"copied"});
  EXPECT_EQ(doc_.Current(), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"copied"});
  EXPECT_TRUE(Visible(view_.TextList().hwnd()));
}

TEST_F(ViewTest, StopPicturesCollectsLeavesCopiedPicturesOutAndTextsIn) {
  Command(ID_STOP_PICTURES_COLLECTS);
  const int filed = view_.Exchange().filed();
  CopyPicture();
  PumpUntil([&] { return view_.Exchange().filed() > filed; });
  EXPECT_GT(view_.Exchange().filed(), filed);
  EXPECT_EQ(doc_.ListCount(), 2);
  CopyText("after the picture");
  PumpUntil([&] { return !doc_.List(0).empty(); });
  EXPECT_EQ(DocList(0), std::vector<std::string>{"after the picture"});
  EXPECT_EQ(doc_.ListCount(), 2);

  Command(ID_STOP_PICTURES_COLLECTS);
  CopyPicture();
  PumpUntil([&] { return doc_.ListCount() > 2; });
  ASSERT_EQ(doc_.ListCount(), 3);
  EXPECT_EQ(doc_.Name(2), "Pictures Clipboard");
  EXPECT_EQ(doc_.List(2).size(), 1u);
}

}  // namespace
}  // namespace stw
