// The controls demo: every page of demo_pages_win.cpp side by side in one
// window, each under its title. With --screenshot FILE.bmp it saves a picture
// of itself once painted and exits; it fails when the picture lacks the list
// control's selection colour or the link colour of the link edit control.

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "controls/hyper_edit_win.h"
#include "demo_page_win.h"
#include "framework/window_win.h"
#include "screenshot_win.h"

namespace stw::demo {
namespace {

// All sizes are in pixels. A page and its title take 330 x 350, so with the gap the next page
// starts 340 further right or 360 further down.
constexpr int kPageWidth = 330;
constexpr int kPageHeight = 330;
constexpr int kTitleHeight = 20;
constexpr int kGap = 10;
constexpr int kColumns = 3;

class DemoWindow : public Window {
 public:
  bool Open() {
    WNDCLASSEXA window_class{};
    window_class.lpszClassName = "StwControlsDemo";
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    if (!RegisterWindowClass(window_class)) return false;
    pages_ = MakeDemoPages();
    int count = static_cast<int>(pages_.size());
    int columns = count < kColumns ? count : kColumns;
    // Rounds up so that a partly filled last row still gets its space: four pages give (4 + 2) / 3
    // = 2 rows.
    int rows = (count + kColumns - 1) / kColumns;
    // The client area has a gap on every side: four pages in three columns give 10 + 3 * 340 =
    // 1030 by 10 + 2 * 360 = 730.
    RECT frame{0, 0, kGap + columns * (kPageWidth + kGap), kGap + rows * (kTitleHeight + kPageHeight + kGap)};
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    // Grows the client size to the outer size by moving left and top below zero as well, which is
    // why Create gets differences and not right and bottom.
    AdjustWindowRect(&frame, style, FALSE);
    if (!Create(0, "StwControlsDemo", "Stashwick controls", style, 0, 0, frame.right - frame.left,
                frame.bottom - frame.top, nullptr, nullptr)) {
      return false;
    }
    for (int i = 0; i < count; ++i) {
      // Pages fill a row from the left before the next row begins: index 3 goes to column 0, row
      // 1, at left 10, top 370.
      int left = kGap + (i % kColumns) * (kPageWidth + kGap);
      int top = kGap + (i / kColumns) * (kTitleHeight + kPageHeight + kGap);
      CreateWindowExA(0, "STATIC", pages_[static_cast<std::size_t>(i)]->Title(), WS_CHILD | WS_VISIBLE, left, top,
                      kPageWidth, kTitleHeight, hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
      RECT area{left, top + kTitleHeight, left + kPageWidth, top + kTitleHeight + kPageHeight};
      if (!pages_[static_cast<std::size_t>(i)]->Create(hwnd(), area)) return false;
    }
    // Shown only after each page was created. UpdateWindow then has this window paint at once
    // instead of waiting for the message loop.
    ShowWindow(hwnd(), SW_SHOW);
    UpdateWindow(hwnd());
    return true;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    // Ends the GetMessage loop in main when the window is closed.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefaultProc(message, wparam, lparam);
  }

 private:
  // Owns the pages and, through them, the control objects behind the child windows, so these last
  // as long as the window object.
  std::vector<std::unique_ptr<DemoPage>> pages_;
};

// Handles what is queued and returns as soon as the queue is empty, unlike the loop in main, which
// waits for more.
void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The result is the exit code of the process. The picture is written before the colours are
// checked, so a run that fails on a colour still leaves the file to look at.
int SaveScreenshot(HWND hwnd, const std::string& path) {
  // Let posted work (the scroll bars' redraw) and the paints finish first.
  for (int i = 0; i < 10; ++i) {
    PumpMessages();
    Sleep(50);
  }
  Screenshot shot = CaptureWindow(hwnd);
  if (!shot.SaveBmp(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("saved %s (%d x %d)\n", path.c_str(), shot.width, shot.height);
  // Contains wants the exact colour, so a neighbouring shade does not count. The selected item is
  // the one TextListPage sets.
  if (!shot.Contains(RGB(127, 202, 254))) {
    std::fprintf(stderr, "the selected list item is not in the picture\n");
    return 1;
  }
  if (!shot.Contains(CHyperEdit::kLinkColor)) {
    std::fprintf(stderr, "no link of the link edit control is in the picture\n");
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace stw::demo

int main(int argc, char** argv) {
  InitCommonControls();
  stw::demo::DemoWindow window;
  if (!window.Open()) {
    std::fprintf(stderr, "cannot create the demo window\n");
    return 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) return stw::demo::SaveScreenshot(window.hwnd(), argv[2]);
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; comparing with > 0 ends the loop on
  // both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
