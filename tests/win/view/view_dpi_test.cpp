// The clip window moved to a screen of another DPI: its frame gets
// WM_DPICHANGED as Windows sends it, with the suggested rectangle, and the
// view's fonts, buttons, tab strip, item icons and rows grow to that DPI by
// the scaling rule; moved back to 96 DPI every size is exactly what it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/dpi.h"
#include "clipboard/clipboard_writer_win.h"
#include "framework/dpi_win.h"
#include "framework/handles_win.h"
#include "framework/tab_strip_layout.h"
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

// The height of one line of text in the list's item font at `dpi`: Tahoma
// at 11 pixels for 96 DPI, with its external leading.
int ItemLineHeight(int dpi) {
  LOGFONTW logfont{};
  logfont.lfHeight = ScaleForDpi(-11, dpi);
  logfont.lfWeight = FW_NORMAL;
  lstrcpyW(logfont.lfFaceName, L"Tahoma");
  UniqueFont font(CreateFontIndirectW(&logfont));
  UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
  SelectedObject selected(dc.get(), font.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

// How wide the icon a button shows is on screen: from the first to the last
// column with ink other than the button's face, in the icon's upper half
// (rows the caption below it never reaches).
int IconInkWidth(HWND button, int dpi) {
  RECT rect{};
  GetWindowRect(button, &rect);
  const int width = rect.right - rect.left;
  const int top = ScaleForDpi(4, dpi);
  const int rows = ScaleForDpi(16, dpi);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -rows, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  WindowDC screen(nullptr);
  UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
  if (!bitmap || !dc) return -1;
  {
    SelectedObject selected(dc.get(), bitmap.get());
    BitBlt(dc.get(), 0, 0, width, rows, screen.get(), rect.left, rect.top + top, SRCCOPY);
  }
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  int first = width, last = -1;
  // Inside the frame and the focus rectangle, which the button draws its
  // margin in from the edge.
  const int inside = ScaleForDpi(3, dpi) + 1;
  for (int y = 0; y < rows; ++y) {
    for (int x = inside; x < width - inside; ++x) {
      const std::uint32_t bgr = pixels[y * width + x];
      if (RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF) == face) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  return last < first ? 0 : last - first + 1;
}

// The width of `text` in the font `window` draws with.
int TextWidthIn(HWND window, const std::string& text) {
  WindowDC dc(window);
  SelectedObject selected(dc.get(), reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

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
  std::array<int, 4> button_icons{};  // the ink width of each button's icon
  int one_line_height = 0;            // of the item "third"
  int text_icon = 0;                  // the text items' icon, square
  std::vector<int> tab_widths;
  int label_widths = 0;  // of the tabs' labels, in the tab font
};

class ViewDpiTest : public ::testing::Test {
 protected:
  // "third", the first of the list: the newest item is on top.
  static constexpr int kOneLineItem = 0;

  void SetUp() override {
    // Aware of each monitor's DPI, as the program is.
    EXPECT_TRUE(UsePerMonitorDpi());
    frame_ = test::CreateTestFrame(kFrameClass, &FrameProc);
    ASSERT_NE(frame_, nullptr);
    // Small enough that at 200 % it still fits the screen whole.
    MoveWindow(frame_, 0, 0, 320, 440, TRUE);
    ASSERT_TRUE(doc_.OnNewDocument());
    ASSERT_TRUE(WinClipboardWriter(frame_).PutTextOnClipboard("held at start", {}, false));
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

  Sizes Measure() { return MeasureView(view_); }

  Sizes MeasureView(CSTWView& view) {
    const auto control = [&](int id) { return GetDlgItem(view.hwnd(), id); };
    Sizes sizes;
    GetWindowRect(frame_, &sizes.frame);
    sizes.tabs = RectIn(view.hwnd(), view.Tabs().hwnd());
    sizes.list = RectIn(view.hwnd(), view.TextList().hwnd());
    const int ids[] = {ID_PASTE, ID_PASTE_ALL, ID_CLEAR_LIST, IDC_OPTIONS_BUTTON};
    for (std::size_t i = 0; i < 4; ++i) {
      sizes.buttons[i] = RectIn(view.hwnd(), control(ids[i]));
      sizes.button_icons[i] = IconInkWidth(control(ids[i]), DpiForWindow(view.hwnd()));
    }
    sizes.button_font = FontHeight(control(ID_PASTE));
    sizes.tab_font = FontHeight(view.Tabs().hwnd());
    sizes.item_height = view.TextList().GetItemHeight(1);
    sizes.total_height = view.TextList().GetTotalHeight();
    sizes.one_line_height = view.TextList().GetItemHeight(kOneLineItem);
    int icon_width = 0, icon_height = 0;
    ImageList_GetIconSize(view.TextList().GetImageList(), &icon_width, &icon_height);
    EXPECT_EQ(icon_width, icon_height);
    sizes.text_icon = icon_width;
    TabStrip& tabs = view.Tabs();
    for (int i = 0; i < tabs.GetItemCount(); ++i) {
      RECT tab{};
      EXPECT_TRUE(tabs.GetItemRect(i, &tab)) << i;
      sizes.tab_widths.push_back(tab.right - tab.left);
      sizes.label_widths += TextWidthIn(tabs.hwnd(), tabs.GetItemText(i));
    }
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
      // Its icon is the drawing of this DPI's size: as wide as the one at
      // 96 DPI scaled, give or take the drawing's own pixels.
      EXPECT_NEAR(now.button_icons[i], ScaleForDpi(at_96.button_icons[i], dpi), ScaleForDpi(2, dpi));
    }
    // The strip, the list and the row below it, with the gap of this DPI.
    EXPECT_EQ(now.tabs.bottom - now.tabs.top, ScaleForDpi(at_96.tabs.bottom - at_96.tabs.top, dpi));
    EXPECT_EQ(now.list.top, now.tabs.bottom);
    EXPECT_EQ(now.buttons[0].top, now.list.bottom + ScaleForDpi(2, dpi));
    // Items are measured again in the larger font with larger padding.
    EXPECT_GE(now.item_height * kBaseDpi, at_96.item_height * dpi * 8 / 10);
    EXPECT_LE(now.item_height * kBaseDpi, at_96.item_height * dpi * 13 / 10);
    EXPECT_GT(now.total_height, at_96.total_height);
    // The text items' icon is drawn in the size of this DPI.
    EXPECT_EQ(now.text_icon, ScaleForDpi(at_96.text_icon, dpi));
    // A one-line row: a line of the item font of this DPI and its padding.
    EXPECT_EQ(now.one_line_height, ItemLineHeight(dpi) + ScaleForDpi(10, dpi));
    // Each tab: its label in the tab font of this DPI and the padding on both sides.
    ASSERT_EQ(now.tab_widths.size(), at_96.tab_widths.size());
    int tab_widths = 0;
    for (int tab_width : now.tab_widths) tab_widths += tab_width;
    EXPECT_EQ(tab_widths, now.label_widths + 2 * ScaleForDpi(8, dpi) * static_cast<int>(now.tab_widths.size()));
    // The close button at the strip's right end, as wide as the DPI makes it.
    const RECT& strip = now.tabs;
    EXPECT_EQ(view_.Tabs().HitTest({strip.right - strip.left - ScaleForDpi(16, dpi), 1}), kTabHitClose);
    EXPECT_EQ(view_.Tabs().HitTest({strip.right - strip.left - ScaleForDpi(16, dpi) - 1, 1}), kTabHitNothing);
  }
  MoveToDpi(kBaseDpi, at_96.frame);
  const Sizes back = Measure();
  EXPECT_TRUE(back.frame == at_96.frame);
  EXPECT_TRUE(back.tabs == at_96.tabs);
  EXPECT_TRUE(back.list == at_96.list);
  for (std::size_t i = 0; i < at_96.buttons.size(); ++i) EXPECT_TRUE(back.buttons[i] == at_96.buttons[i]) << i;
  EXPECT_EQ(back.button_icons, at_96.button_icons);
  EXPECT_EQ(back.button_font, at_96.button_font);
  EXPECT_EQ(back.tab_font, at_96.tab_font);
  EXPECT_EQ(back.item_height, at_96.item_height);
  EXPECT_EQ(back.total_height, at_96.total_height);
  EXPECT_EQ(back.text_icon, at_96.text_icon);
  EXPECT_EQ(back.one_line_height, at_96.one_line_height);
  EXPECT_EQ(back.tab_widths, at_96.tab_widths);
}

// A clip window made in a frame that already shows at a higher DPI (the
// program started on such a screen) has that DPI's icons, rows and tabs
// from the start.
TEST_F(ViewDpiTest, MadeAtAHigherDpiItHasThatDpisIconsRowsAndTabs) {
  for (int dpi : {120, 144, 192}) {
    SCOPED_TRACE(dpi);
    SetWindowDpi(frame_, dpi);
    {
      CSTWView view{options_};
      ASSERT_TRUE(view.CreateView(frame_, doc_));
      g_view = &view;
      FitViewToFrame(frame_);
      view.OnInitialUpdate();
      view.ShowList(0);
      Pump();
      const Sizes made = MeasureView(view);
      EXPECT_EQ(made.text_icon, ScaleForDpi(20, dpi));
      EXPECT_EQ(made.one_line_height, ItemLineHeight(dpi) + ScaleForDpi(10, dpi));
      int tab_widths = 0;
      for (int tab_width : made.tab_widths) tab_widths += tab_width;
      EXPECT_EQ(tab_widths, made.label_widths + 2 * ScaleForDpi(8, dpi) * static_cast<int>(made.tab_widths.size()));
      const int strip_width = made.tabs.right - made.tabs.left;
      EXPECT_EQ(view.Tabs().HitTest({strip_width - ScaleForDpi(16, dpi), 1}), kTabHitClose);
      EXPECT_EQ(view.Tabs().HitTest({strip_width - ScaleForDpi(16, dpi) - 1, 1}), kTabHitNothing);
      g_view = &view_;
      view.Destroy();
    }
    ForgetWindowDpi(frame_);
  }
}

// At 96 DPI the sizes are the ones given for it.
TEST_F(ViewDpiTest, At96EverySizeIsTheGivenOne) {
  const Sizes at_96 = Measure();
  EXPECT_EQ(at_96.text_icon, 20);
  // Each button shows an icon of ink, at most its 32 pixels wide.
  for (int width : at_96.button_icons) {
    EXPECT_GT(width, 16);
    EXPECT_LE(width, 32);
  }
  EXPECT_EQ(at_96.one_line_height, ItemLineHeight(kBaseDpi) + 10);
}

}  // namespace
}  // namespace stw
