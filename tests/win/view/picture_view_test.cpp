// Picture lists and formatted texts in the clip window as a real window
// under Wine: the picture list's own control, the commands on a picture
// item, the balloon's larger picture, and the mark of a formatted text.

#include "view/stw_view_win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "modal_watcher_win.h"
#include "res/resource.h"
#include "screen_pixels_win.h"
#include "solid_png_win.h"
#include "test_frame_win.h"

namespace stw {
namespace {

using test::ModalWatcher;
using test::ScreenPixels;
using test::SolidPng;

const char kFrameClass[] = "StwPictureViewTestFrame";
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kTagFill = RGB(234, 234, 234);
constexpr int kPictures = 2;  // the picture list's index: after the two lists of a new collection

class PictureViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { frame_ = test::CreateTestFrame(kFrameClass); }
  static void TearDownTestSuite() { DestroyWindow(frame_); }

  void SetUp() override {
    ASSERT_NE(frame_, nullptr);
    ASSERT_TRUE(doc_.OnNewDocument());
    ASSERT_TRUE(view_.CreateView(frame_, doc_));
    ShowWindow(view_.hwnd(), SW_SHOW);
    test::FitViewToFrame(view_, frame_);
    view_.OnInitialUpdate();
    Pump();
    doc_.AddPictureList("Pictures Clipboard");
  }

  void TearDown() override { view_.Destroy(); }

  void Pump() { test::PumpThroughView(view_); }

  // Runs the program's loop until `done`, for at most 30 seconds.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      Pump();
    }
    return true;
  }

  void Command(UINT id) { test::SendViewCommand(view_, id); }

  CommandState State(UINT id) {
    CommandState state{false, false};
    EXPECT_TRUE(view_.OnCommandState(id, state)) << id;
    return state;
  }

  // Pictures of these colours, 160 x 90, in the picture list, shown.
  void FillPictures(const std::vector<COLORREF>& colours) {
    for (COLORREF colour : colours) doc_.Append(kPictures, SolidPng(160, 90, colour));
    view_.ShowList(kPictures);
    Pump();
  }

  // The size text each row of the list on show has.
  std::vector<std::string> Shown() {
    CHTMLListCtrl& list = view_.GetCurrentListCtrl();
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i));
    return texts;
  }

  // How many pixels of row `row` of `list` on the screen are `colour`.
  int RowPixels(CHTMLListCtrl& list, int row, COLORREF colour, RECT* rect = nullptr) {
    RECT item{};
    EXPECT_TRUE(list.GetItemRect(row, &item));
    if (rect) *rect = item;
    const ScreenPixels client = ScreenPixels::OfClient(list.hwnd());
    return client.Count(item, colour);
  }

  bool Visible(HWND window) { return IsWindowVisible(window) != FALSE; }

  static inline HWND frame_ = nullptr;
  CSTWDoc doc_;
  Options options_;
  CSTWView view_{options_};
};

TEST_F(PictureViewTest, APictureListIsATabShownInItsOwnListAsThumbnails) {
  ASSERT_EQ(view_.Tabs().GetItemCount(), 3);
  EXPECT_EQ(view_.Tabs().GetItemText(kPictures), "Pictures Clipboard");
  FillPictures({kRed, kGreen});
  EXPECT_EQ(view_.Tabs().GetCurSel(), kPictures);
  EXPECT_EQ(&view_.GetCurrentListCtrl(), &view_.PictureList());
  EXPECT_TRUE(Visible(view_.PictureList().hwnd()));
  EXPECT_FALSE(Visible(view_.TextList().hwnd()));
  EXPECT_FALSE(Visible(view_.FileList().hwnd()));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"160 \u00D7 90", "160 \u00D7 90"}));
  // Each row shows its picture, 160 x 90 within the 96-pixel box: whole.
  ASSERT_TRUE(PumpUntil([&] {
    return RowPixels(view_.PictureList(), 0, kRed) == 160 * 90 && RowPixels(view_.PictureList(), 1, kGreen) == 160 * 90;
  }));

  // The text list comes back in its place; the pictures stay as they were.
  view_.ShowList(0);
  EXPECT_TRUE(Visible(view_.TextList().hwnd()));
  EXPECT_FALSE(Visible(view_.PictureList().hwnd()));
  view_.ShowList(kPictures);
  EXPECT_EQ(view_.PictureList().CachedThumbnails(), 2u);
}

TEST_F(PictureViewTest, APictureCannotBeEditedButIsMovedDeletedAndClearedAsAnyItem) {
  FillPictures({kRed, kGreen, kBlue});
  view_.PictureList().SetSelectedItem(1);
  EXPECT_FALSE(State(ID_EDIT_ITEM).enabled);
  for (UINT id : {ID_PASTE, ID_DELETE_ITEM, ID_MOVE_UP, ID_MOVE_DOWN, ID_PASTE_ALL, ID_CLEAR_LIST}) {
    EXPECT_TRUE(State(id).enabled) << id;
  }
  // Neither Edit nor Enter (which ends up as OK) opens the editor on it.
  Command(ID_EDIT_ITEM);
  Command(ID_EDIT_OK);
  EXPECT_FALSE(view_.IsEditing());

  const std::string red = doc_.Item(kPictures, 0);
  const std::string green = doc_.Item(kPictures, 1);
  const std::string blue = doc_.Item(kPictures, 2);
  Command(ID_MOVE_UP);
  EXPECT_EQ(doc_.Item(kPictures, 0), green);
  EXPECT_EQ(doc_.Item(kPictures, 1), red);
  EXPECT_EQ(view_.PictureList().GetSelectedItem(), 0);
  // The moved thumbnails show in their new rows.
  ASSERT_TRUE(PumpUntil([&] {
    return RowPixels(view_.PictureList(), 0, kGreen) == 160 * 90 && RowPixels(view_.PictureList(), 1, kRed) == 160 * 90;
  }));
  Command(ID_DELETE_ITEM);
  ASSERT_EQ(doc_.ItemCount(kPictures), 2);
  EXPECT_EQ(doc_.Item(kPictures, 0), red);
  EXPECT_EQ(doc_.Item(kPictures, 1), blue);
  EXPECT_EQ(view_.PictureList().GetItemCount(), 2);
  Command(ID_CLEAR_LIST);
  EXPECT_EQ(doc_.ItemCount(kPictures), 0);
  EXPECT_EQ(view_.PictureList().GetItemCount(), 0);
  EXPECT_EQ(view_.PictureList().CachedThumbnails(), 0u);
  EXPECT_FALSE(State(ID_CLEAR_LIST).enabled);
}

TEST_F(PictureViewTest, APictureHasTheItemMenuWithEditOff) {
  FillPictures({kRed});
  view_.PictureList().SetSelectedItem(0);
  ModalWatcher watcher;
  SendMessageA(view_.PictureList().hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
  Pump();
  EXPECT_EQ(watcher.Menus(), (std::vector<std::vector<std::string>>{
                                 {"&Modifier", "", "&Coller", "Coller &tout",
                                  "Coller &sans mise en forme\tCtrl+Maj+V", "", "&Effacer", "Effacer t&out"}}));
  UniqueMenu menu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ITEM_MENU)));
  HMENU popup = GetSubMenu(menu.get(), 0);
  SendMessageA(view_.hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  EXPECT_TRUE(GetMenuState(popup, ID_EDIT_ITEM, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(popup, ID_PASTE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(popup, ID_DELETE_ITEM, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(PictureViewTest, TheBalloonOverAPictureShowsItsSizeThenTheLargerPicture) {
  FillPictures({kBlue, kRed});
  UpdateWindow(view_.PictureList().hwnd());
  RECT second{};
  ASSERT_TRUE(view_.PictureList().GetItemRect(1, &second));
  // The mouse rests on the second picture, as the program's loop relays it.
  POINT rest{second.left + 40, second.top + 20};
  ClientToScreen(view_.PictureList().hwnd(), &rest);
  SetCursorPos(rest.x, rest.y);
  POINT client{second.left + 40, second.top + 20};
  PostMessageA(view_.PictureList().hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
  ASSERT_TRUE(PumpUntil([&] { return view_.Tooltip().IsShown(); }));
  EXPECT_EQ(view_.Tooltip().GetShownText(), "160 \u00D7 90");
  // The larger picture comes when it is made, and the balloon shows it.
  ASSERT_TRUE(PumpUntil([&] { return view_.Tooltip().GetShownPicture() != nullptr; }));
  const DibPicture& preview = *view_.Tooltip().GetShownPicture();
  EXPECT_EQ(preview.width(), 160);  // already within 320 x 240: its own size
  EXPECT_EQ(preview.height(), 90);
  RECT balloon{};
  GetWindowRect(view_.Tooltip().hwnd(), &balloon);
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixels(balloon).Count(kRed) == 160 * 90; }));
  EXPECT_EQ(ScreenPixels(balloon).Count(kBlue), 0);
  view_.Tooltip().Hide();
}

TEST_F(PictureViewTest, AFormattedTextShowsItsMarkUntilAnEditMakesItPlain) {
  doc_.InsertAtTop(0, "plain");
  doc_.InsertAtTop(0, "formatted", kItemFlagsNone, ItemFormats{"<b>formatted</b>", ""});
  view_.ShowList(0);
  RedrawWindow(view_.TextList().hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_TRUE(PumpUntil([&] { return RowPixels(view_.TextList(), 0, kTagFill) > 50; }));
  EXPECT_EQ(RowPixels(view_.TextList(), 1, kTagFill), 0);
  EXPECT_EQ(view_.TextList().GetItemText(0), "formatted");

  // Edited, the text is plain: the mark goes.
  view_.TextList().SetSelectedItem(0);
  Command(ID_EDIT_ITEM);
  ASSERT_TRUE(view_.IsEditing());
  Command(ID_EDIT_OK);
  ASSERT_FALSE(view_.IsEditing());
  EXPECT_EQ(doc_.Formats(0, 0), nullptr);
  RedrawWindow(view_.TextList().hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_TRUE(PumpUntil([&] { return RowPixels(view_.TextList(), 0, kTagFill) == 0; }));
}

}  // namespace
}  // namespace stw
