// The tool bar at 96, 120, 144, 168 and 192 DPI: it shows the drawing of its
// images that fits the DPI (never one stretched), its buttons sized for it,
// and at 96 DPI again exactly what it showed before.

#include <gtest/gtest.h>

#include <array>

#include "framework/dpi_win.h"
#include "framework/toolbar_win.h"
#include "res/resource.h"

namespace stw {
namespace {

constexpr ToolBarArt kArt[] = {{32, IDR_TOOLBAR}, {40, IDB_TOOLBAR_40}, {48, IDB_TOOLBAR_48}, {64, IDB_TOOLBAR_64}};
constexpr std::array<unsigned, 3> kButtons = {ID_FILE_OPEN, kToolBarSeparator, ID_FILE_SAVE};

int ImageListSize(HWND bar) {
  int width = 0;
  int height = 0;
  ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageA(bar, TB_GETIMAGELIST, 0, 0)), &width, &height);
  return width == height ? width : -1;
}

SIZE ButtonSize(HWND bar) {
  const auto size = static_cast<DWORD>(SendMessageA(bar, TB_GETBUTTONSIZE, 0, 0));
  return {LOWORD(size), HIWORD(size)};
}

TEST(ToolBarDpiTest, ShowsTheDrawingThatFitsTheDpiAndComesBackAt96) {
  HWND parent = CreateWindowExA(0, "STATIC", "bar test", WS_POPUP | WS_VISIBLE, 0, 0, 600, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  SetWindowDpi(parent, 96);
  ToolBar bar;
  ASSERT_TRUE(bar.Create(parent, 1, kArt, RGB(0xC0, 0xC0, 0xC0), kButtons, "bar"));
  EXPECT_EQ(bar.ImageSize(), 32);
  EXPECT_EQ(ImageListSize(bar.hwnd()), 32);
  const SIZE at_96 = ButtonSize(bar.hwnd());
  const struct {
    int dpi;
    int images;
  } kCases[] = {{120, 40}, {144, 48}, {168, 48}, {192, 64}, {96, 32}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dpi);
    SetWindowDpi(parent, c.dpi);
    ASSERT_TRUE(bar.ApplyDpi());
    EXPECT_EQ(bar.ImageSize(), c.images);
    EXPECT_EQ(ImageListSize(bar.hwnd()), c.images);
    // The buttons keep their padding around the images of this size.
    const SIZE button = ButtonSize(bar.hwnd());
    EXPECT_EQ(button.cx - c.images, at_96.cx - 32);
    EXPECT_EQ(button.cy - c.images, at_96.cy - 32);
  }
  ForgetWindowDpi(parent);
  DestroyWindow(parent);
}

}  // namespace
}  // namespace stw
