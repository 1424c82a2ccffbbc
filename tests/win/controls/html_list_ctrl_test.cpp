/*
 * Drives a real list window with mouse, keyboard and scroll messages and checks what its parent is
 * told, what is selected, where it is scrolled to and which pixels are on the screen. The fixture
 * puts the list into a visible parent that records each notification, and feeds it from a store of
 * items kept beside it. Messages are sent, not posted, so their effect can be checked as soon as
 * the call returns. Tests that look at pixels or count drawn items must have the list painted
 * first. The last tests put a counting source in the store's place and have to tell the list about
 * each change they make to it.
 */
#include "controls/html_list_ctrl_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/kept_list_items.h"
#include "framework/handles_win.h"

namespace stw {
namespace {

struct Notice {
  UINT code;
  int item;
  bool operator==(const Notice&) const = default;
};

// GoogleTest finds this by argument lookup and prints {code, item} in a failed comparison instead
// of raw bytes.
void PrintTo(const Notice& n, std::ostream* os) { *os << "{" << n.code << ", " << n.item << "}"; }

// The parent: records every notification and the selection seen meanwhile.
class Parent : public Window {
 public:
  // The four vectors grow together: the same index in each belongs to the same notification.
  std::vector<Notice> notices;
  std::vector<int> selection_during;
  std::vector<BOOL> checked;
  std::vector<std::string> texts;
  // Must be set before the list window is created, because WindowProc reads through it on every
  // WM_NOTIFY.
  const CHTMLListCtrl* list = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_NOTIFY) {
      auto* notify = reinterpret_cast<const HTMLLIST_NOTIFY*>(lparam);
      EXPECT_EQ(wparam, 32770u);
      EXPECT_EQ(notify->hdr.idFrom, 32770u);
      EXPECT_EQ(notify->hdr.hwndFrom, list->hwnd());
      notices.push_back({notify->hdr.code, notify->nItem});
      // Read while the control is still inside its notification, which shows whether it changes
      // the selection before or after telling the parent.
      selection_during.push_back(list->GetSelectedItem());
      checked.push_back(notify->bChecked);
      texts.emplace_back(notify->sText);
      return 0;
    }
    return DefaultProc(message, wparam, lparam);
  }
};

// Counts the items painted, to show that painting costs what is visible.
class CountingList : public CHTMLListCtrl {
 public:
  int drawn = 0;

 protected:
  void DrawItem(HDC dc, const RECT& rect, const HTMLLIST_ITEM& item, BOOL selected) override {
    ++drawn;
    CHTMLListCtrl::DrawItem(dc, rect, item, selected);
  }
};

constexpr COLORREF kImageColour = RGB(0, 160, 0);

class HtmlListCtrlTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwListTestParent";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(Window::RegisterWindowClass(wc));
    ASSERT_TRUE(parent_.Create(0, "StwListTestParent", "list test", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr,
                               nullptr));
    parent_.list = &list_;
    ASSERT_TRUE(list_.Create(parent_.hwnd(), RECT{0, 0, 300, 300}, 32770, WS_VISIBLE | WS_VSCROLL | WS_TABSTOP));
    list_.SetOwnerData(&items_, 0);
    list_.SetListStyle(HLS_GRIDLINES | HLS_IMAGES);
    images_.reset(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    AddSolidImage(images_.get(), kImageColour);
    list_.SetImageList(images_.get());
  }

  static void AddSolidImage(HIMAGELIST images, COLORREF colour) {
    WindowDC screen(nullptr);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), 16, 16));
    {
      // The inner scope ends the selection before the bitmap goes to the image list: GDI does not
      // let a bitmap be used there while it is still selected into a device context.
      SelectedObject selected(dc.get(), bitmap.get());
      RECT all{0, 0, 16, 16};
      SetDCBrushColor(dc.get(), colour);
      FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    // Magenta is the transparent colour; the bitmap has none of it, so the whole square is drawn.
    ImageList_AddMasked(images, bitmap.get(), RGB(255, 0, 255));
  }

  void Fill(int count, const std::string& prefix = "item ") {
    // Numbering starts at 0 on each call while the items are appended, so text and index agree
    // only when the list was empty before.
    for (int i = 0; i < count; ++i) items_.Append(prefix + std::to_string(i), 0);
    Paint();
  }

  void Paint() {
    // Invalidating comes first because UpdateWindow paints only when some area is marked as out of
    // date.
    InvalidateRect(list_.hwnd(), nullptr, FALSE);
    UpdateWindow(list_.hwnd());
  }

  POINT Centre(int index) {
    RECT rect{};
    EXPECT_TRUE(list_.GetItemRect(index, &rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  void Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) { SendMessageA(list_.hwnd(), message, wparam, lparam); }
  // MAKELPARAM keeps 16 bits of each coordinate, which is enough for points in this window.
  void Press(UINT message, POINT at) { Send(message, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }
  int ScrollPos() { return GetScrollPos(list_.hwnd(), SB_VERT); }

  // What is on the screen at a point of the list's client area.
  COLORREF ScreenPixel(int x, int y) {
    POINT at{x, y};
    ClientToScreen(list_.hwnd(), &at);
    // Reads the screen and not the list's own device context, so the list must be visible and not
    // covered by another window.
    WindowDC screen(nullptr);
    return GetPixel(screen.get(), at.x, at.y);
  }

  // The pixels of an item's text no lighter than grey `lightest` (black by
  // default), row by row ('#' ink, '.' none).
  std::string Ink(int index, BYTE lightest = 0) {
    RECT rect{};
    EXPECT_TRUE(list_.GetItemRect(index, &rect));
    std::string ink;
    // Leaves out the top row and the last two, where a grid line would count as ink. The columns
    // start at 31, where the text begins beside a 16 pixel image, and cover 20 pixels.
    for (int y = rect.top + 1; y < rect.bottom - 2; ++y) {
      for (int x = rect.left + 31; x < rect.left + 51; ++x) {
        const COLORREF pixel = ScreenPixel(x, y);
        // The brightest channel decides, so a pixel is ink only when all three are dark enough:
        // with a limit of 0 just pure black, with 0xC0 also the grey edges of smoothed glyphs.
        ink += std::max({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)}) <= lightest ? '#' : '.';
      }
      ink += '\n';
    }
    return ink;
  }

  // The order of these members matters: the list is destroyed before its parent, and the items,
  // which are built on the list, before the list.
  Parent parent_;
  CountingList list_;
  KeptListItems items_{list_};
  UniqueImageList images_;
};

TEST_F(HtmlListCtrlTest, PressOnAnItemNotifiesThenSelectsIt) {
  Fill(3);
  Press(WM_LBUTTONDOWN, Centre(1));
  EXPECT_EQ(parent_.notices, (std::vector<Notice>{{HLN_LBUTTONDOWN, -1}, {HLN_SELCHANGED, 1}}));
  // Index 1 is the second notification, HLN_SELCHANGED.
  EXPECT_EQ(parent_.selection_during[1], -1);  // selected only after the parent was told
  EXPECT_EQ(parent_.texts[1], "item 1");
  EXPECT_EQ(list_.GetSelectedItem(), 1);
  EXPECT_EQ(GetFocus(), list_.hwnd());
}

TEST_F(HtmlListCtrlTest, PressBelowTheItemsClearsTheSelection) {
  Fill(3);
  list_.SetSelectedItem(2);
  parent_.notices.clear();
  // Three items end well above y = 280 in a list 300 high, so the press hits none.
  Press(WM_LBUTTONDOWN, {50, 280});
  EXPECT_EQ(parent_.notices, (std::vector<Notice>{{HLN_LBUTTONDOWN, -1}, {HLN_SELCHANGED, -1}}));
  EXPECT_EQ(parent_.texts[1], "");
  EXPECT_EQ(list_.GetSelectedItem(), -1);
}

TEST_F(HtmlListCtrlTest, DoubleClickNotifiesWithoutItemAndKeepsTheSelection) {
  Fill(3);
  // Windows delivers a double click as press, release, double click. The first press selects the
  // item, and the double click itself names none, so a parent has to ask the list for its
  // selection.
  Press(WM_LBUTTONDOWN, Centre(2));
  Press(WM_LBUTTONUP, Centre(2));
  Press(WM_LBUTTONDBLCLK, Centre(2));
  EXPECT_EQ(parent_.notices,
            (std::vector<Notice>{{HLN_LBUTTONDOWN, -1}, {HLN_SELCHANGED, 2}, {HLN_DBLCLK, -1}}));
  EXPECT_EQ(list_.GetSelectedItem(), 2);
}

TEST_F(HtmlListCtrlTest, RightPressNotifiesWithoutItemAndKeepsTheSelection) {
  Fill(3);
  list_.SetSelectedItem(0);
  parent_.notices.clear();
  Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(Centre(2).x, Centre(2).y));
  EXPECT_EQ(parent_.notices, (std::vector<Notice>{{HLN_RBUTTONDOWN, -1}}));
  EXPECT_EQ(list_.GetSelectedItem(), 0);
}

TEST_F(HtmlListCtrlTest, UpAndDownInAnEmptyList) {
  Send(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(list_.GetSelectedItem(), -1);
  // Up goes to index 0 even with no items, while Down goes to the last index, which is -1 here and
  // means no selection.
  Send(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(list_.GetSelectedItem(), 0);  // names no item: nothing sent
  EXPECT_TRUE(parent_.notices.empty());
}

TEST_F(HtmlListCtrlTest, UpAndDownWithoutSelectionTakeTheFirstAndTheLast) {
  Fill(4);
  Send(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(list_.GetSelectedItem(), 3);
  Send(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(list_.GetSelectedItem(), 3);
  list_.SetSelectedItem(-1);
  Send(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(list_.GetSelectedItem(), 0);
  Send(WM_KEYDOWN, VK_UP);
  // Four keys give four notices: a key that leaves the selection where it is, at either end, still
  // notifies.
  EXPECT_EQ(parent_.notices, (std::vector<Notice>{{HLN_SELCHANGED, 3}, {HLN_SELCHANGED, 3}, {HLN_SELCHANGED, 0},
                                                  {HLN_SELCHANGED, 0}}));
  EXPECT_EQ(SendMessageA(list_.hwnd(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(HtmlListCtrlTest, HomeEndAndPageKeysMoveTheSelectionIntoViewAndNotify) {
  Fill(60);
  RECT client{};
  GetClientRect(list_.hwnd(), &client);
  const int height = list_.GetItemHeight(0);
  // The division drops an item cut off at the bottom. With items 25 high in a client area of 300
  // this is 12, and the steps below then select 11, 23, 12, 0, 59, 48, 0, 0, 1 and 11.
  const int per_page = client.bottom / height;  // items wholly shown in a page
  ASSERT_GT(per_page, 2);
  struct Step {
    WPARAM key;
    int selected;
  };
  const std::vector<Step> steps = {
      {VK_NEXT, per_page - 1},      // to the last item shown whole
      {VK_NEXT, 2 * per_page - 1},  // from there a page further
      {VK_PRIOR, per_page},         // to the first item shown whole
      {VK_PRIOR, 0},                // from there a page back
      {VK_END, 59},
      {VK_PRIOR, 59 - per_page + 1},
      {VK_HOME, 0},
      {VK_PRIOR, 0},
      {VK_DOWN, 1},
      {VK_NEXT, per_page - 1},
  };
  for (const Step& step : steps) {
    // Cleared for each key, so that exactly one notice per step can be demanded, also for the step
    // that stays at 0.
    parent_.notices.clear();
    Send(WM_KEYDOWN, step.key);
    Paint();
    EXPECT_EQ(list_.GetSelectedItem(), step.selected) << "key " << step.key;
    ASSERT_EQ(parent_.notices, (std::vector<Notice>{{HLN_SELCHANGED, step.selected}})) << "key " << step.key;
    RECT item{};
    ASSERT_TRUE(list_.GetItemRect(step.selected, &item));
    EXPECT_GE(item.top, 0) << "key " << step.key;
    EXPECT_LE(item.bottom, client.bottom) << "key " << step.key;
  }
  // After VK_HOME the last two steps stay within the first page, so nothing has to scroll.
  EXPECT_EQ(ScrollPos(), 0);
}

TEST_F(HtmlListCtrlTest, HomeEndAndPageKeysInAnEmptyListSelectNothing) {
  for (WPARAM key : {VK_HOME, VK_END, VK_PRIOR, VK_NEXT}) {
    Send(WM_KEYDOWN, key);
    // Unlike Up, none of these keys moves the selection to 0 when there are no items.
    EXPECT_EQ(list_.GetSelectedItem(), -1) << key;
  }
  EXPECT_TRUE(parent_.notices.empty());
}

TEST_F(HtmlListCtrlTest, SpaceAndAPressOnTheBoxToggleTheCheck) {
  list_.SetListStyle(HLS_CHECKBOXES | HLS_GRIDLINES | HLS_IMAGES);
  Fill(3);
  list_.SetSelectedItem(1);
  parent_.notices.clear();
  Send(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(parent_.notices, (std::vector<Notice>{{HLN_CHECKCHANGED, 1}}));
  EXPECT_TRUE(parent_.checked.back());
  EXPECT_TRUE(list_.GetItemCheck(1));

  parent_.notices.clear();
  RECT rect{};
  list_.GetItemRect(2, &rect);
  // Ten pixels from the left edge, at half the item's height, lies within the check box.
  Press(WM_LBUTTONDOWN, {rect.left + 10, (rect.top + rect.bottom) / 2});
  // The check is reported before the selection, and both come from the one press.
  EXPECT_EQ(parent_.notices,
            (std::vector<Notice>{{HLN_LBUTTONDOWN, -1}, {HLN_CHECKCHANGED, 2}, {HLN_SELCHANGED, 2}}));
  EXPECT_TRUE(list_.GetItemCheck(2));
  // Beside the box a press only selects.
  Press(WM_LBUTTONDOWN, {rect.left + 100, (rect.top + rect.bottom) / 2});
  // The item was already checked, so a press that toggled it would have cleared it.
  EXPECT_TRUE(list_.GetItemCheck(2));
}

TEST_F(HtmlListCtrlTest, ScrollStepsOf50And40AndNothingAtTheEnds) {
  Fill(60);
  int client_height = 300;
  // The largest scroll position. The 1 added leaves one row free below the last item when scrolled
  // right down.
  int limit = list_.GetTotalHeight() - client_height + 1;
  // Keeps the steps below, which go as far as 140, clear of the lower end.
  ASSERT_GT(limit, 200);
  list_.drawn = 0;
  Send(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(ScrollPos(), 0);
  EXPECT_EQ(list_.drawn, 0);  // dropped: not even a repaint

  Send(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(ScrollPos(), 50);
  // Nothing here asks for a paint, so the scroll message itself must have caused it.
  EXPECT_GT(list_.drawn, 0);  // repainted at once
  Send(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(ScrollPos(), 100);
  // Three notches in one message still move 40 pixels, from 100 to 140: only the direction counts.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA * 3)));
  EXPECT_EQ(ScrollPos(), 140);
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA));
  EXPECT_EQ(ScrollPos(), 100);
  Send(WM_VSCROLL, SB_PAGEUP);
  EXPECT_EQ(ScrollPos(), 50);

  while (ScrollPos() < limit) Send(WM_VSCROLL, SB_LINEDOWN);
  // The last step is cut short when fewer than 50 pixels are left.
  EXPECT_EQ(ScrollPos(), limit);
  list_.drawn = 0;
  Send(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(ScrollPos(), limit);
  EXPECT_EQ(list_.drawn, 0);
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
  EXPECT_EQ(ScrollPos(), limit);
}

TEST_F(HtmlListCtrlTest, HitTestFollowsTheScrolledPicture) {
  Fill(60);
  Send(WM_VSCROLL, SB_LINEDOWN);
  RECT rect{};
  ASSERT_TRUE(list_.GetItemRect(0, &rect));
  EXPECT_EQ(rect.top, -50);
  BOOL outside = FALSE;
  // The point is in client coordinates, so at y = 0 the item found is the one that crosses the top
  // edge, not item 0 as such.
  int hit = list_.HitTest({10, 0}, &outside);
  EXPECT_FALSE(outside);
  ASSERT_TRUE(list_.GetItemRect(hit, &rect));
  EXPECT_LE(rect.top, 0);
  EXPECT_GT(rect.bottom, 0);
  // Scrolled by 50, the items end 50 pixels above this point.
  list_.HitTest({10, list_.GetTotalHeight()}, &outside);
  EXPECT_TRUE(outside);
}

TEST_F(HtmlListCtrlTest, DeletingBeforeOrAtTheSelection) {
  Fill(5);
  list_.SetSelectedItem(2);
  ASSERT_TRUE(items_.Remove(0));
  EXPECT_EQ(list_.GetSelectedItem(), 1);  // the same item, one place up
  EXPECT_EQ(list_.GetItemText(1), "item 2");
  // Index 1 is now the selected item; removing it leaves no selection instead of passing it to a
  // neighbour.
  ASSERT_TRUE(items_.Remove(1));
  EXPECT_EQ(list_.GetSelectedItem(), -1);
  // Three items are left, so index 3 is just past the end and is refused.
  EXPECT_FALSE(items_.Remove(3));
  EXPECT_EQ(list_.GetItemCount(), 3);
}

TEST_F(HtmlListCtrlTest, RefillKeepsTheSelectedPositionAndPaintsItSelected) {
  Fill(5);
  list_.SetSelectedItem(1);
  items_.Clear();
  items_.Append("new", 0);
  Fill(5);
  EXPECT_EQ(list_.GetItemCount(), 6);
  // The selection is a position and outlives Clear: it now stands on "item 0", which "new" has
  // pushed to index 1.
  EXPECT_EQ(list_.GetSelectedItem(), 1);
  RECT rect{};
  ASSERT_TRUE(list_.GetItemRect(1, &rect));
  // Near the right edge and just below the top there is only background, neither text nor grid
  // line.
  EXPECT_EQ(ScreenPixel(rect.right - 10, rect.top + 3), RGB(127, 202, 254));
  ASSERT_TRUE(list_.GetItemRect(2, &rect));
  EXPECT_EQ(ScreenPixel(rect.right - 10, rect.top + 3), RGB(255, 255, 255));
}

TEST_F(HtmlListCtrlTest, TextStarts31PixelsRightAnd5BelowWithA16PixelImage) {
  items_.Append("||||||||", 0);
  Paint();
  RECT rect{};
  ASSERT_TRUE(list_.GetItemRect(0, &rect));
  int first_ink_x = -1;
  int first_ink_y = -1;
  // Goes column by column from the left and stops at the first pure black pixel; the green image
  // does not count. The rows are then searched in that column alone.
  for (int x = rect.left + 2; x < rect.left + 60 && first_ink_x < 0; ++x) {
    for (int y = rect.top; y < rect.bottom - 2; ++y) {
      if (ScreenPixel(x, y) == RGB(0, 0, 0)) {
        first_ink_x = x;
        break;
      }
    }
  }
  for (int y = rect.top; y < rect.bottom - 2 && first_ink_y < 0; ++y) {
    if (ScreenPixel(first_ink_x, y) == RGB(0, 0, 0)) first_ink_y = y;
  }
  // "|" has its ink one pixel in at most from the start of its cell.
  EXPECT_GE(first_ink_x - rect.left, 31);
  EXPECT_LE(first_ink_x - rect.left, 32);
  EXPECT_GE(first_ink_y - rect.top, 5);
  EXPECT_LE(first_ink_y - rect.top, 7);
  // Thirteen pixels in, at half height, is inside the image.
  EXPECT_EQ(ScreenPixel(rect.left + 5 + 8, (rect.top + rect.bottom) / 2), kImageColour);
}

// Each character shows its own glyph (a missing glyph would be the same box
// for both), and text in any script takes the line height Latin text takes.
TEST_F(HtmlListCtrlTest, TextInEveryScriptShowsItsOwnGlyphsAtTheLatinLineHeight) {
  const struct {
    const char* first;
    const char* second;
  } pairs[] = {{"\u65E5", "\u672C"}, {"\u3042", "\u3044"}, {"\u03BB", "\u03A9"}, {"\u0416", "\u042F"}};
  items_.Append("Latin", 0);
  for (const auto& pair : pairs) {
    items_.Append(pair.first, 0);
    items_.Append(pair.second, 0);
  }
  Paint();
  // Item 0 is the Latin one, so the pairs lie at 1 and 2, 3 and 4, and so on.
  for (int i = 1; i < list_.GetItemCount(); i += 2) {
    SCOPED_TRACE(list_.GetItemText(i) + " " + list_.GetItemText(i + 1));
    EXPECT_EQ(list_.GetItemHeight(i), list_.GetItemHeight(0));
    const std::string first = Ink(i);
    // Two blank pictures or one blank one must not pass as different glyphs, so ink is demanded
    // first.
    EXPECT_NE(first.find('#'), std::string::npos);
    EXPECT_NE(first, Ink(i + 1));
  }
}

// Emoji and other characters beyond the Basic Multilingual Plane are drawn
// by their own glyphs, not as the box that stands for a missing one.
TEST_F(HtmlListCtrlTest, CharactersBeyondTheBmpShowTheirOwnGlyphsAtTheLatinLineHeight) {
  // Item 1 is a private use character that ordinary fonts have no glyph for; its picture serves as
  // the box the emoji are compared with.
  const char* const texts[] = {"Latin", "\U000F0001", "\U0001F600", "\U0001F680", "emoji \U0001F600",
                               "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC, \u65E5\u672C\u8A9E, \u00C6r\u00F8, "
                               "\u20AC5, emoji \U0001F600"};
  for (const char* text : texts) items_.Append(text, 0);
  Paint();
  for (int i = 1; i < list_.GetItemCount(); ++i) {
    SCOPED_TRACE(list_.GetItemText(i));
    EXPECT_EQ(list_.GetItemHeight(i), list_.GetItemHeight(0));
  }
  // Smoothed glyphs: every shade darker than light grey counts.
  const BYTE grey = 0xC0;
  const std::string box = Ink(1, grey);
  EXPECT_NE(box.find('#'), std::string::npos);
  // Only items 2 and 3 consist of one emoji alone, so their ink can be set against the box and
  // against each other.
  for (int i : {2, 3}) {
    SCOPED_TRACE(list_.GetItemText(i));
    const std::string ink = Ink(i, grey);
    EXPECT_NE(ink.find('#'), std::string::npos);
    EXPECT_NE(ink, box) << ink;
  }
  EXPECT_NE(Ink(2, grey), Ink(3, grey));
}

TEST_F(HtmlListCtrlTest, PaintingVisitsOnlyTheVisibleItems) {
  for (int i = 0; i < 100000; ++i) items_.Append("clip " + std::to_string(i % 997), 0);
  list_.drawn = 0;
  Paint();
  int visible = list_.drawn;
  // A lower bound too, as a list that drew nothing would otherwise pass.
  EXPECT_GT(visible, 5);
  EXPECT_LT(visible, 40);
  list_.drawn = 0;
  Send(WM_VSCROLL, SB_LINEDOWN);
  // A scroll step may show two items more than the first paint, since one can be cut off at the
  // top and another at the bottom.
  EXPECT_LE(list_.drawn, visible + 2);
}

TEST_F(HtmlListCtrlTest, HeightsFollowTheWidthAndTheItemsKinds) {
  std::string words;
  // Forty words are too long for one line at a width of 300, and wrap into more lines still at
  // 150.
  for (int i = 0; i < 40; ++i) words += "word ";
  items_.Append(words, 0);
  items_.Append("C:\\some\\long\\path\\file.txt", 0, HLK_PATH);
  items_.Append("fixed", 0, HLK_TEXT, 33);
  items_.Append("<b>html</b> text", 0, HLK_HTML);
  // Kind 9 is not one the list knows: the item keeps its index but gets no height, so the total
  // below has no term for it.
  items_.Append("unknown", 0, 9);
  int wide = list_.GetItemHeight(0);
  int line = list_.GetItemHeight(1);
  EXPECT_GT(wide, line);
  EXPECT_EQ(list_.GetItemHeight(2), 33);
  EXPECT_EQ(list_.GetItemHeight(3), line);
  EXPECT_EQ(list_.GetItemHeight(4), 0);
  SetWindowPos(list_.hwnd(), nullptr, 0, 0, 150, 300, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_GT(list_.GetItemHeight(0), wide);
  EXPECT_EQ(list_.GetItemHeight(2), 33);
  EXPECT_EQ(list_.GetTotalHeight(), list_.GetItemHeight(0) + line + 33 + line);
}

// An owner-data source that counts what the control asks for.
struct CountingSource : HtmlListSource {
  std::vector<std::string> texts;
  int asked = 0;
  std::string ItemText(int index) override {
    ++asked;
    // No bounds check here: the list must ask only for indexes below the count it was given.
    return texts[static_cast<std::size_t>(index)];
  }
  int ItemImage(int) override { return 0; }
};

TEST_F(HtmlListCtrlTest, OwnerDataAsksOnlyForWhatItShowsAndKeepsNoCopy) {
  CountingSource source;
  for (int i = 0; i < 100000; ++i) source.texts.push_back("clip " + std::to_string(i));
  // Replaces the store the fixture had set as the source.
  list_.SetOwnerData(&source, 100000);
  Paint();
  const int first_paint = source.asked;
  EXPECT_GT(first_paint, 5);
  // The bound is far below 100000, so a list that fetched each text on being given the source
  // would fail.
  EXPECT_LT(first_paint, 100);
  EXPECT_LT(list_.Measurements(), 40u);
  EXPECT_EQ(list_.GetItemText(99999), "clip 99999");
  source.texts[5] = "changed";
  // The source changes first and the list is told after, here and below, so that what it asks for
  // next is already the new text.
  list_.ItemChanged(5);
  EXPECT_EQ(list_.GetItemText(5), "changed");
  // A source without check boxes keeps no check.
  list_.SetItemCheck(0, TRUE);
  EXPECT_FALSE(list_.GetItemCheck(0));
}

TEST_F(HtmlListCtrlTest, OwnerDataChangesMoveTheSelectionAndKeepAScrolledPicture) {
  CountingSource source;
  for (int i = 0; i < 200; ++i) source.texts.push_back("clip " + std::to_string(i));
  list_.SetOwnerData(&source, 200);
  list_.SetSelectedItem(3);
  Paint();
  source.texts.insert(source.texts.begin(), "new");
  list_.ItemsInserted(0, 1);
  // The selection stays with its item: index 3 becomes 4 when one is inserted before it.
  EXPECT_EQ(list_.GetSelectedItem(), 4);
  EXPECT_EQ(ScrollPos(), 0);  // at the top the new item shows
  Paint();
  EXPECT_EQ(list_.HitTest({10, 2}, nullptr), 0);

  Send(WM_VSCROLL, SB_LINEDOWN);
  Send(WM_VSCROLL, SB_LINEDOWN);
  Paint();
  const int pos = ScrollPos();
  // Two steps of 50 have moved the picture by 100; this is the item now near the top edge.
  const int shown = list_.HitTest({10, 2}, nullptr);
  source.texts.insert(source.texts.begin(), "newer");
  list_.ItemsInserted(0, 1);
  Paint();
  EXPECT_EQ(list_.HitTest({10, 2}, nullptr), shown + 1);  // the same item stays on top
  // The position grows to make room for the new item above, which is what keeps the picture still.
  EXPECT_GT(ScrollPos(), pos);

  source.texts.erase(source.texts.begin() + 5);
  // The selection went from 4 to 5 when "newer" was inserted at the front, so this is the selected
  // item.
  list_.ItemRemoved(5);  // the selected item
  EXPECT_EQ(list_.GetSelectedItem(), -1);
  list_.SetSelectedItem(7);
  // Only the selection is checked here: it follows its item from 7 to 6, and the removal of item 0
  // then brings it to 5.
  list_.ItemsSwapped(7, 6);
  EXPECT_EQ(list_.GetSelectedItem(), 6);
  list_.ItemRemoved(0);
  EXPECT_EQ(list_.GetSelectedItem(), 5);
  list_.SetItemCount(0);
  EXPECT_EQ(list_.GetItemCount(), 0);
}

}  // namespace
}  // namespace stw
