// The list control at 96, 144 and 192 DPI: told of a new DPI as the frame
// tells every window under it, it draws its items with the margins, gaps,
// font and scroll steps of that DPI, and at 96 exactly as before.

#include <windows.h>

#include <gtest/gtest.h>

#include "controls/html_list_ctrl_win.h"
#include "controls/kept_list_items.h"
#include "base/dpi.h"
#include "framework/dpi_win.h"
#include "framework/handles_win.h"

namespace stw {
namespace {

struct DpiCase {
  int dpi;
  int text_left;  // a 16-pixel image (not drawn larger: the parent's) + image gap + text gap
  int text_top;   // the text gap
  int wheel_step;
};

const DpiCase kCases[] = {
    {96, 16 + 10 + 5, 5, 40},
    {144, 16 + 15 + 8, 8, 60},
    {192, 16 + 20 + 10, 10, 80},
};

class HtmlListDpiTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwListDpiTestParent";
    ASSERT_TRUE(Window::RegisterWindowClass(wc));
    ASSERT_TRUE(parent_.Create(0, "StwListDpiTestParent", "list dpi test", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400,
                               nullptr, nullptr));
    ASSERT_TRUE(list_.Create(parent_.hwnd(), RECT{0, 0, 300, 300}, 32770, WS_VISIBLE | WS_VSCROLL));
    list_.SetOwnerData(&items_, 0);
    list_.SetListStyle(HLS_GRIDLINES | HLS_IMAGES);
    images_.reset(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    // A green square: no ink of the text's colour.
    WindowDC screen(nullptr);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), 16, 16));
    {
      SelectedObject selected(dc.get(), bitmap.get());
      RECT all{0, 0, 16, 16};
      SetDCBrushColor(dc.get(), RGB(0, 160, 0));
      FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    ImageList_AddMasked(images_.get(), bitmap.get(), RGB(255, 0, 255));
    list_.SetImageList(images_.get());
  }

  void TearDown() override { ForgetWindowDpi(parent_.hwnd()); }

  // As the frame does on WM_DPICHANGED; shown from the top.
  void MoveToDpi(int dpi) {
    SetScrollPos(list_.hwnd(), SB_VERT, 0, TRUE);
    SetWindowDpi(parent_.hwnd(), dpi);
    SendMessageA(list_.hwnd(), DpiChangedMessage(), static_cast<WPARAM>(dpi), 0);
    InvalidateRect(list_.hwnd(), nullptr, FALSE);
    UpdateWindow(list_.hwnd());
  }

  COLORREF ScreenPixel(int x, int y) {
    POINT at{x, y};
    ClientToScreen(list_.hwnd(), &at);
    WindowDC screen(nullptr);
    return GetPixel(screen.get(), at.x, at.y);
  }

  // Where the first black pixel of item 0's text lies, from the item's corner.
  POINT FirstInk() {
    RECT rect{};
    EXPECT_TRUE(list_.GetItemRect(0, &rect));
    for (int x = rect.left + 2; x < rect.left + 80; ++x) {
      for (int y = rect.top; y < rect.bottom - 2; ++y) {
        if (ScreenPixel(x, y) != RGB(0, 0, 0)) continue;
        int top = y;
        while (top > rect.top && ScreenPixel(x, top - 1) == RGB(0, 0, 0)) --top;
        return {x - rect.left, top - rect.top};
      }
    }
    return {-1, -1};
  }

  Window parent_;
  CHTMLListCtrl list_;
  KeptListItems items_{list_};
  UniqueImageList images_;
};

TEST_F(HtmlListDpiTest, MarginsFontAndStepsFollowTheDpiAndComeBackAt96) {
  for (int i = 0; i < 60; ++i) items_.Append("||||||||", 0);
  MoveToDpi(96);
  const int height_at_96 = list_.GetItemHeight(0);
  for (const DpiCase& c : kCases) {
    SCOPED_TRACE(c.dpi);
    MoveToDpi(c.dpi);
    // "|" has its ink a pixel or two in from the start of its cell, a little
    // more in a larger font.
    const POINT ink = FirstInk();
    EXPECT_GE(ink.x, c.text_left);
    EXPECT_LE(ink.x, c.text_left + ScaleForDpi(1, c.dpi) + 1);
    EXPECT_GE(ink.y, c.text_top);
    EXPECT_LE(ink.y, c.text_top + ScaleForDpi(2, c.dpi) + 1);
    // The font and the padding grow: the item by about the DPI's share.
    const int height = list_.GetItemHeight(0);
    EXPECT_GE(height * 96, height_at_96 * c.dpi * 8 / 10);
    EXPECT_LE(height * 96, height_at_96 * c.dpi * 12 / 10);
    SendMessageA(list_.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(GetScrollPos(list_.hwnd(), SB_VERT), c.wheel_step);
  }
  MoveToDpi(96);
  EXPECT_EQ(list_.GetItemHeight(0), height_at_96);
}

}  // namespace
}  // namespace stw
