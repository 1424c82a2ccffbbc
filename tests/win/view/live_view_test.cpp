// The clip window as a live view of the collection, as a real window under
// Wine: changes made while an item is edited, a menu is open or a tab is
// renamed never move what the user chose, and a change costs what it shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/window_win.h"
#include "modal_watcher_win.h"
#include "test_frame_win.h"
#include "res/resource.h"
#include "view/stw_view_win.h"
#include "view/view_texts.h"

namespace stw {
namespace {

using test::ModalWatcher;

const char kFrameClass[] = "StwLiveViewTestFrame";
constexpr UINT kRunLater = WM_APP + 7;

// Runs a function posted to the frame: it reaches the window the way a
// clipboard notice does, also from inside a menu's own message loop.
std::function<void()> g_later;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kRunLater && g_later) {
    g_later();
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

class LiveViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    frame_ = test::CreateTestFrame(kFrameClass, &FrameProc);
  }

  static void TearDownTestSuite() { DestroyWindow(frame_); }

  void SetUp() override {
    ASSERT_NE(frame_, nullptr);
    ASSERT_TRUE(doc_.OnNewDocument());
    ASSERT_TRUE(view_.CreateView(frame_, doc_));
    test::FitViewToFrame(view_, frame_);
    ShowWindow(view_.hwnd(), SW_SHOW);
    view_.OnInitialUpdate();
    Pump();
  }

  void TearDown() override {
    g_later = nullptr;
    view_.Destroy();
  }

  void Pump() { test::PumpThroughView(view_); }

  void Command(UINT id) { test::SendViewCommand(view_, id); }

  // What a text capture does to the collection and the view.
  void Capture(const std::string& text) {
    doc_.InsertAtTop(0, text);
    view_.ShowList(doc_.Current());
  }

  std::vector<std::string> DocList(int list) {
    const ClipList& items = doc_.List(list);
    return {items.begin(), items.end()};
  }

  std::vector<std::string> Shown() {
    CHTMLListCtrl& list = view_.GetCurrentListCtrl();
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i));
    return texts;
  }

  void Fill(std::vector<std::string> items) {
    for (auto& item : items) doc_.Append(0, std::move(item));
    view_.ShowList(0);
  }

  HWND Editor() { return GetDlgItem(view_.hwnd(), IDC_ITEM_EDITOR); }

  static inline HWND frame_ = nullptr;
  CSTWDoc doc_;
  Options options_;
  CSTWView view_{options_};
};

TEST_F(LiveViewTest, AnEditEndsInTheItemItWasOpenedOnWhateverArrivedMeanwhile) {
  Fill({"A-one", "B-two", "C-three"});
  view_.TextList().SetSelectedItem(2);
  Command(ID_EDIT_ITEM);
  ASSERT_TRUE(view_.IsEditing());
  Capture("C-three");
  EXPECT_EQ(view_.EditedItem(), (ItemPosition{0, 3}));
  SetWindowTextA(Editor(), "C-three edited");
  Command(ID_EDIT_OK);
  EXPECT_FALSE(view_.IsEditing());
  EXPECT_EQ(DocList(0), (std::vector<std::string>{"C-three", "A-one", "B-two", "C-three edited"}));
  EXPECT_EQ(Shown(), DocList(0));
}

TEST_F(LiveViewTest, TheHighlightStaysOnTheChosenItemWithTheNewOneAbove) {
  Fill({"a", "b", "c"});
  view_.TextList().SetSelectedItem(1);
  Capture("new");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"new", "a", "b", "c"}));
  EXPECT_EQ(view_.TextList().GetSelectedItem(), 2);
  doc_.RemoveItem(0, 0);
  EXPECT_EQ(view_.TextList().GetSelectedItem(), 1);
  doc_.SwapItems(0, 1, 2);
  EXPECT_EQ(view_.TextList().GetSelectedItem(), 2);
  EXPECT_EQ(view_.TextList().GetItemText(2), "b");
  doc_.Append(0, "last");
  EXPECT_EQ(view_.TextList().GetSelectedItem(), 2);
  doc_.RemoveItem(0, 2);
  EXPECT_EQ(view_.TextList().GetSelectedItem(), -1);
}

TEST_F(LiveViewTest, DeletingTheEditedItemEndsTheEditWithAMessageAndOverwritesNothing) {
  Fill({"a", "b", "c"});
  view_.TextList().SetSelectedItem(1);
  Command(ID_EDIT_ITEM);
  SetWindowTextA(Editor(), "typed");
  ModalWatcher watcher;
  Command(ID_DELETE_ITEM);  // the tool bar's Delete acts on the selection, the edited item
  Pump();
  EXPECT_FALSE(view_.IsEditing());
  EXPECT_EQ(view_.EditedItem(), std::nullopt);
  EXPECT_EQ(watcher.MessageTexts(), std::vector<std::string>{kEditedItemDeleted});
  Command(ID_EDIT_OK);
  EXPECT_EQ(DocList(0), (std::vector<std::string>{"a", "c"}));
}

TEST_F(LiveViewTest, ClearingTheEditedItemsListEndsTheEditToo) {
  Fill({"a", "b"});
  view_.TextList().SetSelectedItem(0);
  Command(ID_EDIT_ITEM);
  ModalWatcher watcher;
  Command(ID_CLEAR_ALL_LISTS);
  Pump();
  EXPECT_FALSE(view_.IsEditing());
  EXPECT_EQ(watcher.MessageTexts().size(), 1u);
  EXPECT_TRUE(DocList(0).empty());
}

TEST_F(LiveViewTest, AnUnfinishedEditIsStoredAsAnUnsavedChangeOnlyWhenChanged) {
  Fill({"a", "b"});
  view_.TextList().SetSelectedItem(1);
  Command(ID_EDIT_ITEM);
  doc_.SetModifiedFlag(false);
  view_.StorePendingEdit();
  EXPECT_FALSE(doc_.IsModified());
  Capture("c");
  doc_.SetModifiedFlag(false);
  SetWindowTextA(Editor(), "b changed");
  view_.StorePendingEdit();
  EXPECT_TRUE(doc_.IsModified());
  EXPECT_EQ(DocList(0), (std::vector<std::string>{"c", "a", "b changed"}));
  EXPECT_TRUE(view_.IsEditing());
}

TEST_F(LiveViewTest, TheItemMenuActsOnItsItemAfterACaptureWhileItWasOpen) {
  Fill({"a", "b", "c"});
  view_.TextList().SetSelectedItem(1);
  g_later = [this] { Capture("new"); };
  PostMessageA(frame_, kRunLater, 0, 0);
  // Down to "Modifier", then past it to "Coller", "Coller tout", "Coller sans mise en forme", "Effacer".
  ModalWatcher watcher({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  SendMessageA(view_.TextList().hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
  Pump();
  EXPECT_EQ(DocList(0), (std::vector<std::string>{"new", "a", "c"}));
}

TEST_F(LiveViewTest, ARenameInProgressKeepsItsTypedNameThroughACapture) {
  Fill({"a"});
  view_.Tabs().SetCurSel(1);  // as the right click on it does; list 0 stays on show
  ASSERT_EQ(view_.Tabs().EditLabel(1), 0);
  HWND editor = view_.Tabs().GetLabelEditor();
  SetWindowTextA(editor, "my files");
  Capture("new");
  doc_.AddTextList("added meanwhile");
  ASSERT_EQ(view_.Tabs().GetLabelEditor(), editor);
  SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
  Pump();
  EXPECT_EQ(doc_.Name(1), "my files");
  EXPECT_EQ(view_.Tabs().GetItemText(1), "my files");
  EXPECT_EQ(view_.Tabs().GetItemText(2), "added meanwhile");
}

TEST_F(LiveViewTest, ACaptureIntoALongListMeasuresOnlyWhatIsShown) {
  std::vector<std::string> items;
  for (int i = 0; i < 20000; ++i) items.push_back("item " + std::to_string(i));
  Fill(std::move(items));
  UpdateWindow(view_.TextList().hwnd());
  const std::size_t opened = view_.TextList().Measurements();
  RECT client{};
  GetClientRect(view_.TextList().hwnd(), &client);
  const std::size_t screenful = static_cast<std::size_t>(client.bottom / 20 + 2);
  EXPECT_LE(opened, screenful);
  Capture("new");
  UpdateWindow(view_.TextList().hwnd());
  EXPECT_LE(view_.TextList().Measurements() - opened, screenful);
  EXPECT_EQ(view_.TextList().GetItemText(0), "new");
  EXPECT_EQ(view_.TextList().GetItemCount(), 20001);
}

TEST_F(LiveViewTest, AResizeMeasuresOnlyWhatIsShown) {
  std::vector<std::string> items;
  for (int i = 0; i < 5000; ++i) items.push_back("a text long enough to wrap when the list gets narrow " + std::to_string(i));
  Fill(std::move(items));
  UpdateWindow(view_.TextList().hwnd());
  RECT client{};
  GetClientRect(view_.TextList().hwnd(), &client);
  const std::size_t screenful = static_cast<std::size_t>(client.bottom / 20 + 2);
  for (int width = 400; width > 200; width -= 20) {
    const std::size_t before = view_.TextList().Measurements();
    MoveWindow(view_.hwnd(), 0, 0, width, 600, TRUE);
    UpdateWindow(view_.TextList().hwnd());
    EXPECT_LE(view_.TextList().Measurements() - before, screenful) << width;
  }
}

// Going to another kind of list and back: the text list shows again as it
// was left, without measuring a single item or moving its picture.
TEST_F(LiveViewTest, ATextListShownAgainIsAsItWasLeftAndMeasuresNothing) {
  std::vector<std::string> items;
  for (int i = 0; i < 20000; ++i) items.push_back("item " + std::to_string(i));
  Fill(std::move(items));
  CHTMLListCtrl& list = view_.TextList();
  for (int page = 0; page < 5; ++page) SendMessageA(list.hwnd(), WM_VSCROLL, SB_PAGEDOWN, 0);
  list.SetSelectedItem(30);
  UpdateWindow(list.hwnd());
  const int pos = GetScrollPos(list.hwnd(), SB_VERT);
  ASSERT_GT(pos, 0);
  const std::size_t measured = list.Measurements();
  view_.ShowList(1);
  UpdateWindow(view_.hwnd());
  view_.ShowList(0);
  UpdateWindow(view_.hwnd());
  EXPECT_EQ(list.Measurements(), measured);
  EXPECT_EQ(GetScrollPos(list.hwnd(), SB_VERT), pos);
  EXPECT_EQ(list.GetSelectedItem(), 30);
  EXPECT_EQ(list.GetItemCount(), 20000);
}

// Changes of a text list made while the file list is shown reach the text
// list's control, which holds it meanwhile.
TEST_F(LiveViewTest, ChangesOfAHiddenListShowWhenItComesBack) {
  Fill({"a", "b", "c", "d"});
  view_.TextList().SetSelectedItem(1);
  view_.ShowList(1);
  doc_.InsertAtTop(0, "new");
  doc_.RemoveItem(0, 4);
  doc_.ReplaceItem(0, 1, "A");
  doc_.SwapItems(0, 2, 3);
  EXPECT_EQ(view_.FileList().GetItemCount(), 0);
  view_.ShowList(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"new", "A", "c", "b"}));
  EXPECT_EQ(view_.TextList().GetSelectedItem(), 3) << "the selection follows \"b\"";
  view_.ShowList(1);
  doc_.ClearList(0);
  view_.ShowList(0);
  EXPECT_TRUE(Shown().empty());
  // Another text list takes the control; the first is shown anew after it.
  Fill({"x", "y"});
  Command(ID_ADD_TEXT_LIST);
  EXPECT_TRUE(Shown().empty());
  view_.ShowList(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"x", "y"}));
}

}  // namespace
}  // namespace stw
