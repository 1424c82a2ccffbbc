// The clip window moved to a screen of another DPI: its frame gets
// WM_DPICHANGED as Windows sends it, with the suggested rectangle, and the
// view's fonts, buttons, tab strip and list items grow to that DPI; moved
// back to 96 DPI every size is exactly what it was.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "clipboard/clipboard_writer_win.h"
#include "base/dpi.h"
#include "framework/dpi_win.h"
#include "res/resource.h"
#include "test_frame_win.h"
#include "view/stw_view_win.h"

namespace stw {
namespace {

const char kFrameClass[] = "StwViewDpiTestFrame";
CSTWView* g_view = nullptr;

void FitViewToFrame(HWND frame) {
  if (!g_view || !g_view->hwnd()) return;
  RECT client{};
  GetClientRect(frame, &client);
  MoveWindow(g_view->hwnd(), 0, 0, client.right, client.bottom, TRUE);
}

// The frame's part, as the program's frame plays it.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DPICHANGED:
      ApplyDpiChange(hwnd, HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      FitViewToFrame(hwnd);
      return 0;
    case WM_SIZE:
      FitViewToFrame(hwnd);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

int FontHeight(HWND window) {
  LOGFONTW logfont{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof logfont, &logfont);
  return logfont.lfHeight;
}

RECT RectIn(HWND parent, HWND child) { return WindowRectIn(parent, child); }

bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// What a person sees of the window's sizes.
struct Sizes {
  RECT frame{};
  RECT tabs{};
  RECT list{};
  std::array<RECT, 4> buttons{};
  int button_font = 0;
  int tab_font = 0;
  int item_height = 0;
  int total_height = 0;
};

class ViewDpiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Aware of each monitor's DPI, as the program is.
    EXPECT_TRUE(UsePerMonitorDpi());
    frame_ = test::CreateTestFrame(kFrameClass, &FrameProc);
    ASSERT_NE(frame_, nullptr);
    // Small enough that at 200 % it still fits the screen whole.
    MoveWindow(frame_, 0, 0, 320, 440, TRUE);
    ASSERT_TRUE(doc_.OnNewDocument());
    ASSERT_TRUE(WinClipboardWriter(frame_).PutTextOnClipboard("held at start", false));
    ASSERT_TRUE(view_.CreateView(frame_, doc_));
    g_view = &view_;
    FitViewToFrame(frame_);
    view_.OnInitialUpdate();
    for (const char* text : {"first clip", "a second clip of several words", "third"}) doc_.Append(0, text);
    view_.ShowList(0);
    Pump();
  }

  void TearDown() override {
    g_view = nullptr;
    view_.Destroy();
    DestroyWindow(frame_);
  }

  void Pump() {
    UpdateWindow(frame_);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    UpdateWindow(view_.TextList().hwnd());
  }

  void MoveToDpi(int dpi, const RECT& suggested) {
    RECT rect = suggested;
    SendMessageA(frame_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&rect));
    Pump();
  }

  HWND Control(int id) { return GetDlgItem(view_.hwnd(), id); }

  Sizes Measure() {
    Sizes sizes;
    GetWindowRect(frame_, &sizes.frame);
    sizes.tabs = RectIn(view_.hwnd(), view_.Tabs().hwnd());
    sizes.list = RectIn(view_.hwnd(), view_.TextList().hwnd());
    const int ids[] = {ID_PASTE, ID_PASTE_ALL, ID_CLEAR_LIST, IDC_OPTIONS_BUTTON};
    for (std::size_t i = 0; i < 4; ++i) sizes.buttons[i] = RectIn(view_.hwnd(), Control(ids[i]));
    sizes.button_font = FontHeight(Control(ID_PASTE));
    sizes.tab_font = FontHeight(view_.Tabs().hwnd());
    sizes.item_height = view_.TextList().GetItemHeight(1);
    sizes.total_height = view_.TextList().GetTotalHeight();
    return sizes;
  }

  HWND frame_ = nullptr;
  CSTWDoc doc_;
  Options options_;
  CSTWView view_{options_};
};

TEST_F(ViewDpiTest, EverySizeFollowsTheDpiAndComesBackExactlyAt96) {
  ASSERT_EQ(DpiForWindow(view_.hwnd()), kBaseDpi);
  const Sizes at_96 = Measure();
  const int width = at_96.frame.right - at_96.frame.left;
  const int height = at_96.frame.bottom - at_96.frame.top;
  for (int dpi : {144, 192, 120}) {
    SCOPED_TRACE(dpi);
    const RECT suggested{10, 20, 10 + ScaleForDpi(width, dpi), 20 + ScaleForDpi(height, dpi)};
    MoveToDpi(dpi, suggested);
    EXPECT_EQ(DpiForWindow(view_.hwnd()), dpi);
    EXPECT_EQ(DpiForWindow(view_.TextList().hwnd()), dpi);
    const Sizes now = Measure();
    // The frame takes the rectangle it was given.
    EXPECT_TRUE(now.frame == suggested);
    // The fonts are the same ones made for this DPI.
    EXPECT_EQ(now.button_font, RescaleForDpi(at_96.button_font, kBaseDpi, dpi));
    EXPECT_EQ(now.tab_font, RescaleForDpi(at_96.tab_font, kBaseDpi, dpi));
    // The buttons keep their places in the row, scaled.
    for (std::size_t i = 0; i < at_96.buttons.size(); ++i) {
      SCOPED_TRACE(i);
      const RECT& made = at_96.buttons[i];
      EXPECT_EQ(now.buttons[i].left, ScaleForDpi(made.left, dpi));
      EXPECT_EQ(now.buttons[i].right - now.buttons[i].left, ScaleForDpi(made.right - made.left, dpi));
      EXPECT_EQ(now.buttons[i].bottom - now.buttons[i].top, ScaleForDpi(made.bottom - made.top, dpi));
    }
    // The strip, the list and the row below it, with the gap of this DPI.
    EXPECT_EQ(now.tabs.bottom - now.tabs.top, ScaleForDpi(at_96.tabs.bottom - at_96.tabs.top, dpi));
    EXPECT_EQ(now.list.top, now.tabs.bottom);
    EXPECT_EQ(now.buttons[0].top, now.list.bottom + ScaleForDpi(2, dpi));
    // Items are measured again in the larger font with larger padding.
    EXPECT_GE(now.item_height * kBaseDpi, at_96.item_height * dpi * 8 / 10);
    EXPECT_LE(now.item_height * kBaseDpi, at_96.item_height * dpi * 13 / 10);
    EXPECT_GT(now.total_height, at_96.total_height);
  }
  MoveToDpi(kBaseDpi, at_96.frame);
  const Sizes back = Measure();
  EXPECT_TRUE(back.frame == at_96.frame);
  EXPECT_TRUE(back.tabs == at_96.tabs);
  EXPECT_TRUE(back.list == at_96.list);
  for (std::size_t i = 0; i < at_96.buttons.size(); ++i) EXPECT_TRUE(back.buttons[i] == at_96.buttons[i]) << i;
  EXPECT_EQ(back.button_font, at_96.button_font);
  EXPECT_EQ(back.tab_font, at_96.tab_font);
  EXPECT_EQ(back.item_height, at_96.item_height);
  EXPECT_EQ(back.total_height, at_96.total_height);
}

}  // namespace
}  // namespace stw
