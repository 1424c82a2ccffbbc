// The find box of the clip window as a real window under Wine: what typing
// shows in every script, keys from the box, the commands on found items,
// captures while finding, and the list's place with and without the box.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/handles_win.h"
#include "base/wide_text_win.h"
#include "picture/png_codec_win.h"
#include "res/resource.h"
#include "test_frame_win.h"
#include "view/stw_view_win.h"

namespace stw {
namespace {

const char kFrameClass[] = "StwFindTestFrame";
const char kTargetClass[] = "StwFindTestTarget";

// The two top-level windows are made once for the whole suite, while the document, options and
// view are new for each test. Tests drive the view through its commands and the box's messages,
// then compare the rows shown with the document.
class FindTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    frame_ = test::CreateTestFrame(kFrameClass);
    // Where pastes go: their Ctrl+V must not land in the find box.
    target_ = test::CreateTestFrame(kTargetClass);
    // Keeps the paste target at a place of its own, away from the frame's left edge.
    MoveWindow(target_, 500, 0, 100, 100, TRUE);
  }

  static void TearDownTestSuite() {
    DestroyWindow(target_);
    DestroyWindow(frame_);
  }

  void SetUp() override {
    ASSERT_NE(frame_, nullptr);
    ASSERT_TRUE(doc_.OnNewDocument());
    // The target is set before the view exists, so every paste in these tests goes to the second
    // window.
    options_.m_hTargetWnd = target_;
    ASSERT_TRUE(view_.CreateView(frame_, doc_));
    test::FitViewToFrame(view_, frame_);
    ShowWindow(view_.hwnd(), SW_SHOW);
    view_.OnInitialUpdate();
    SetForegroundWindow(frame_);
    Pump();
  }

  // The window goes while the document and options are still alive. The fixture's members are
  // destroyed only after TearDown.
  void TearDown() override { view_.Destroy(); }

  void Pump() { test::PumpThroughView(view_); }

  void Command(UINT id) { test::SendViewCommand(view_, id); }

  // Both fields start as false, so a command the view does not answer cannot look enabled. The
  // expectation reports that case by its id.
  CommandState State(UINT id) {
    CommandState state{false, false};
    EXPECT_TRUE(view_.OnCommandState(id, state)) << id;
    return state;
  }

  HWND Box() { return view_.Finder().BoxWindow(); }

  // Types into the box as the user does: its text changes, it reports.
  void Type(const std::string& text) {
    SetWindowTextUtf8(Box(), text);
    Pump();
  }

  // A key pressed in the box.
  void Key(WPARAM key) {
    // The message goes straight to the box, whichever window has the focus. Pumping afterwards
    // lets anything it posted take effect before the test looks.
    SendMessageW(Box(), WM_KEYDOWN, key, 1);
    Pump();
  }

  void Fill(int list, std::vector<std::string> items) {
    for (auto& item : items) doc_.Append(list, std::move(item));
    // Appending changes the document; ShowList then makes that list current and brings its rows up
    // to date.
    view_.ShowList(list);
    Pump();
  }

  // Reads the rows of the current list control. While finding, these are only the found items, so
  // a row number here can differ from the item's number in the document.
  std::vector<std::string> Shown() {
    CHTMLListCtrl& list = view_.GetCurrentListCtrl();
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i));
    return texts;
  }

  std::string SelectedText() {
    CHTMLListCtrl& list = view_.GetCurrentListCtrl();
    return list.GetItemText(list.GetSelectedItem());
  }

  static RECT RectIn(HWND parent, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // GetWindowRect gives screen coordinates. Passing two points converts both corners of the
    // rectangle to the parent's coordinates, so the box and the list can be compared.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  // The clipboard's text after a paste has settled.
  std::string ClipboardText() {
    // A paste goes on through messages after the command returns, so this pumps for at least 200
    // ms before it looks.
    for (int i = 0; i < 20; ++i) {
      Pump();
      Sleep(10);
    }
    ClipboardOpening clipboard(nullptr);
    // The two bracketed texts differ from every expected value, so a failed comparison also tells
    // why there was no text.
    if (!clipboard.is_open()) return "(clipboard busy)";
    // Declared after the clipboard opening, so the memory is unlocked before the clipboard is
    // closed. The text is copied into the result before either happens.
    GlobalLockGuard lock(GetClipboardData(CF_UNICODETEXT));
    return lock.get() ? Narrow(static_cast<const wchar_t*>(lock.get())) : std::string("(none)");
  }

  // Pixels of the text list's client area in the mark colour.
  int MarkedPixels() {
    HWND list = view_.TextList().hwnd();
    // RDW_UPDATENOW paints before the call returns, so the pixels read below show the current
    // state.
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(list, &client);
    WindowDC screen(list);
    int count = 0;
    for (int y = 0; y < client.bottom; y += 1) {
      for (int x = 0; x < client.right; x += 1) {
        // Counts strong reds only. Where GetPixel cannot read a point it returns CLR_INVALID,
        // whose green and blue parts are 255, so such a point is not counted.
        const COLORREF pixel = GetPixel(screen.get(), x, y);
        if (GetRValue(pixel) > 150 && GetGValue(pixel) < 60 && GetBValue(pixel) < 60) ++count;
      }
    }
    return count;
  }

  static inline HWND frame_ = nullptr;
  static inline HWND target_ = nullptr;
  CSTWDoc doc_;
  Options options_;
  // Built from options_, so it has to stay declared after it.
  CSTWView view_{options_};
};

TEST_F(FindTest, TheBoxTakesTheTopOfTheListsPlaceAndGivesItBack) {
  Fill(0, {"one", "two"});
  const RECT before = RectIn(view_.hwnd(), view_.TextList().hwnd());
  EXPECT_FALSE(IsWindowVisible(Box()));
  EXPECT_TRUE(State(ID_FIND).enabled);
  Command(ID_FIND);
  ASSERT_TRUE(view_.Finder().IsOpen());
  EXPECT_TRUE(IsWindowVisible(Box()));
  EXPECT_EQ(GetFocus(), Box());
  const RECT box = RectIn(view_.hwnd(), Box());
  const RECT list = RectIn(view_.hwnd(), view_.TextList().hwnd());
  EXPECT_EQ(box.top, before.top);
  // The list gives up exactly the height of the box: its top moves down to the box's lower edge
  // while its other three edges stay.
  EXPECT_EQ(list.top, box.bottom);
  EXPECT_EQ(list.bottom, before.bottom);
  EXPECT_EQ(list.left, before.left);
  EXPECT_EQ(list.right, before.right);
  EXPECT_GT(box.bottom - box.top, 10);
  Key(VK_ESCAPE);
  EXPECT_FALSE(view_.Finder().IsOpen());
  EXPECT_FALSE(IsWindowVisible(Box()));
  const RECT after = RectIn(view_.hwnd(), view_.TextList().hwnd());
  EXPECT_TRUE(EqualRect(&after, &before));
  // Closing the box must also pass on the focus, or keys would go to a hidden window.
  EXPECT_EQ(GetFocus(), view_.TextList().hwnd());
}

TEST_F(FindTest, TypingShowsOnlyTheItemsContainingTheTextInEveryScript) {
  const std::vector<std::string> items = {
      "Hello World",
      "\u0391\u0398\u0397\u039D\u0391 (Athens)",
      "\u041C\u041E\u0421\u041A\u0412\u0410",
      "\u6771\u4EAC\u90FD",
      "party \U0001F389 time",
      "first line\r\nsecond line",
      "a <b>bold</b> tag & more",
      "Stra\u00DFe",
  };
  Fill(0, items);
  Command(ID_FIND);
  struct Case {
    const char* what;
    std::string query;
    std::vector<std::string> shown;
  };
  // Expected rows are in the order of the list. The letter "o" is in "World", "second" and "bold",
  // so that query finds three items.
  const std::vector<Case> cases = {
      {"ascii other case", "WORLD", {"Hello World"}},
      {"greek other case", "\u03B1\u03B8\u03B7\u03BD\u03B1", {items[1]}},
      {"cyrillic other case", "\u043C\u043E\u0441\u043A\u0432\u0430", {items[2]}},
      {"cjk", "\u4EAC", {items[3]}},
      {"emoji", "\U0001F389", {items[4]}},
      {"across a line break", "line\r\nSECOND", {items[5]}},
      {"mark-up characters", "<B>", {items[6]}},
      {"ampersand", "& MORE", {items[6]}},
      {"sharp s, simple folding", "STRA\u1E9EE", {items[7]}},
      {"ss is not sharp s", "strasse", {}},
      {"common letters", "o", {"Hello World", items[5], items[6]}},
      {"nothing typed shows everything", "", items},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each query replaces the one before, so the rows must grow back as well as shrink. The last
    // case goes from three rows to all eight.
    Type(c.query);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(FindTest, UpDownAndEnterWorkOnTheFoundItemsFromTheBox) {
  Fill(0, {"alpha one", "beta", "alpha two", "gamma", "alpha three"});
  // Chooses "beta", which the query will hide, to see where the choice goes.
  view_.TextList().SetSelectedItem(1);
  Command(ID_FIND);
  Type("ALPHA");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"alpha one", "alpha two", "alpha three"}));
  // "beta" is not found: the first found item is chosen.
  EXPECT_EQ(SelectedText(), "alpha one");
  Key(VK_DOWN);
  Key(VK_DOWN);
  // From row 0, two steps down reach row 2 and one step up gives row 1, "alpha two".
  Key(VK_UP);
  EXPECT_EQ(SelectedText(), "alpha two");
  EXPECT_EQ(GetFocus(), Box());
  Key(VK_RETURN);
  EXPECT_EQ(ClipboardText(), "alpha two");
  // Typing more keeps the chosen item while it is still found.
  SetForegroundWindow(frame_);
  // "alpha two" moves from row 1 to row 0 here, so the choice follows the item and not the row
  // number.
  Type("alpha t");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"alpha two", "alpha three"}));
  EXPECT_EQ(SelectedText(), "alpha two");
  Key(VK_ESCAPE);
  EXPECT_EQ(Shown().size(), 5u);
  // With the box closed the same item is chosen under its number in the whole list, 2.
  EXPECT_EQ(view_.TextList().GetSelectedItem(), 2);
}

TEST_F(FindTest, PasteAllPastesTheFoundItemsOnlyInTheirOrder) {
  Fill(0, {"red apple", "pear", "green apple", "plum"});
  Command(ID_FIND);
  Type("apple");
  Command(ID_PASTE_ALL);
  // Paste All ends each item with a line break, the last one too. The single paste below adds
  // none.
  EXPECT_EQ(ClipboardText(), "red apple\r\ngreen apple\r\n");
  SetForegroundWindow(frame_);
  // "red apple" is the first found item, so one step down chooses "green apple", skipping "pear".
  Key(VK_DOWN);
  Command(ID_PASTE);
  EXPECT_EQ(ClipboardText(), "green apple");
}

TEST_F(FindTest, EditAndDeleteActOnTheItemTheUserChose) {
  Fill(0, {"keep a", "drop", "keep b", "keep c"});
  Command(ID_FIND);
  Type("keep");
  Key(VK_DOWN);  // "keep b", item 2 of the list
  Command(ID_EDIT_ITEM);
  ASSERT_TRUE(view_.IsEditing());
  EXPECT_FALSE(IsWindowVisible(Box()));
  // Row 1 of the found items is item 2 of the document, because "drop" lies between them. Using
  // the row number directly would edit "drop".
  EXPECT_EQ(view_.EditedItem(), (ItemPosition{0, 2}));
  EXPECT_FALSE(State(ID_FIND).enabled);
  SetWindowTextA(GetDlgItem(view_.hwnd(), IDC_ITEM_EDITOR), "keep b edited");
  Command(ID_EDIT_OK);
  EXPECT_FALSE(view_.IsEditing());
  // The box comes back with its query still in force. The edited text still contains "keep", so
  // all three rows remain.
  EXPECT_TRUE(IsWindowVisible(Box()));
  EXPECT_EQ(doc_.Item(0, 2), "keep b edited");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"keep a", "keep b edited", "keep c"}));

  view_.TextList().SetSelectedItem(2);  // "keep c", item 3
  Command(ID_DELETE_ITEM);
  EXPECT_EQ(doc_.ItemCount(0), 3);
  // Item 2 is untouched, which shows that the delete went to item 3 and did not take the row
  // number 2 for an item number.
  EXPECT_EQ(doc_.Item(0, 2), "keep b edited");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"keep a", "keep b edited"}));

  // An edit that takes the text away drops the item from what is shown.
  view_.TextList().SetSelectedItem(0);
  Command(ID_EDIT_ITEM);
  SetWindowTextA(GetDlgItem(view_.hwnd(), IDC_ITEM_EDITOR), "gone");
  Command(ID_EDIT_OK);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"keep b edited"}));
  EXPECT_EQ(doc_.Item(0, 0), "gone");
}

TEST_F(FindTest, MovingAndClearingAreOffWhileFinding) {
  Fill(0, {"x1", "y", "x2"});
  Command(ID_FIND);
  Type("x");
  // Chooses "x2", which has items above it in the document, so Move Up is not off merely for want
  // of somewhere to go.
  Key(VK_DOWN);
  for (UINT id : {ID_MOVE_UP, ID_MOVE_DOWN, ID_CLEAR_LIST}) EXPECT_FALSE(State(id).enabled) << id;
  // Sends the commands although they are disabled: the view itself must ignore them, since a
  // command can arrive without its state having been asked.
  for (UINT id : {ID_MOVE_UP, ID_MOVE_DOWN, ID_CLEAR_LIST}) Command(id);
  EXPECT_EQ(doc_.List(0), (ClipList{"x1", "y", "x2"}));
  // The box is still open but empty, and that alone turns clearing on again.
  Type("");
  EXPECT_TRUE(State(ID_CLEAR_LIST).enabled);
}

TEST_F(FindTest, ACaptureWhileFindingShowsOnlyIfItMatchesAndTheChoiceStays) {
  Fill(0, {"note 1", "other", "note 2"});
  Command(ID_FIND);
  Type("note");
  Key(VK_DOWN);
  ASSERT_EQ(SelectedText(), "note 2");
  for (const char* copy : {"a new NOTE", "unrelated"}) {
    doc_.InsertAtTop(0, copy);
    // Shows the current list again after the insertion, as a capture does, and the query must
    // still apply to it.
    view_.ShowList(doc_.Current());
    Pump();
  }
  EXPECT_EQ(doc_.ItemCount(0), 5);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a new NOTE", "note 1", "note 2"}));
  EXPECT_EQ(SelectedText(), "note 2");
  Key(VK_ESCAPE);
  // Two insertions at the top moved "note 2" from item 2 to item 4. The choice must follow it,
  // although one of the new items was never shown.
  EXPECT_EQ(view_.TextList().GetSelectedItem(), 4);
  EXPECT_EQ(SelectedText(), "note 2");
}

TEST_F(FindTest, SwitchingListsFindsTheSameTextInTheNewList) {
  Fill(0, {"cat", "dog"});
  Command(ID_ADD_TEXT_LIST);
  // The added list has number 2, since lists 0 and 1 are already there.
  Fill(2, {"catalog", "bird", "Cathedral"});
  view_.ShowList(0);
  Command(ID_FIND);
  Type("cat");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"cat"}));
  // The query is not typed again. Each switch has to apply the text already in the box to the list
  // being shown.
  view_.ShowList(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"catalog", "Cathedral"}));
  // List 1 holds file paths, and they are searched in the same way.
  doc_.InsertAtTop(1, "C:\\cat.txt");
  view_.ShowList(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"C:\\cat.txt"}));
  view_.ShowList(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"cat"}));
}

TEST_F(FindTest, APictureIsNeverFoundWhateverItsBytesHold) {
  // A picture of 4 by 4 pixels with four bytes each, all set to 200.
  Rgba picture{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 200)};
  const std::optional<std::string> png = EncodePng(picture);
  ASSERT_TRUE(png);
  // Every PNG holds the letters "PNG", "IHDR" and "IDAT".
  ASSERT_NE(png->find("IDAT"), std::string::npos);
  Fill(0, {"the IDAT chunk", "dog"});
  doc_.AddPictureList("Pictures");
  // Both items are the same PNG bytes, so a search that looked at raw item text would find them
  // with "IDAT".
  Fill(2, {*png, *png});
  EXPECT_EQ(view_.PictureList().GetItemCount(), 2);
  Command(ID_FIND);
  for (const char* query : {"IDAT", "PNG", "4"}) {
    SCOPED_TRACE(query);
    Type(query);
    EXPECT_EQ(view_.PictureList().GetItemCount(), 0);
    // With no item found there is nothing to paste, so the command must be off even though the
    // list holds pictures.
    EXPECT_EQ(State(ID_PASTE_ALL).enabled, false);
  }
  // A picture copied while finding is not found either.
  doc_.InsertAtTop(2, *png);
  Pump();
  EXPECT_EQ(view_.PictureList().GetItemCount(), 0);
  // The same text in a text list is found; closing the box shows every picture again.
  Type("IDAT");
  // The query stays "IDAT" across the switch. The text item matches while the pictures did not, so
  // it is the kind of list that decides.
  view_.ShowList(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"the IDAT chunk"}));
  view_.ShowList(2);
  Key(VK_ESCAPE);
  // Three pictures: the two from the start and the one added while finding.
  EXPECT_EQ(view_.PictureList().GetItemCount(), 3);
}

TEST_F(FindTest, FoundTextIsMarkedInTheListAndTheMarksGoWithTheBox) {
  Fill(0, {"plain words here", "the needle is here"});
  // The count must be zero without a query, otherwise the later counts could come from the list's
  // own colours.
  EXPECT_EQ(MarkedPixels(), 0);
  Command(ID_FIND);
  Type("e");
  // The letter "e" occurs in both items, eight times in all. The bound only asks for clearly more
  // than nothing, since the exact number depends on how the marks are drawn.
  EXPECT_GT(MarkedPixels(), 20);
  Key(VK_ESCAPE);
  EXPECT_EQ(MarkedPixels(), 0);
}

}  // namespace
}  // namespace stw
