/*
 * Checks the tie between a window handle and its C++ object: messages reach the object while the
 * window lives, destruction cuts the tie, and a subclassed control still answers through its own
 * procedure.
 */
#include "framework/window_win.h"

#include <gtest/gtest.h>

#include <vector>


namespace stw {
namespace {

class RecordingWindow : public Window {
 public:
  std::vector<UINT> seen;
  bool finished = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    // Only WM_USER is recorded, so messages the system sends by itself cannot disturb the counts.
    if (message == WM_USER) seen.push_back(message);
    return DefaultProc(message, wparam, lparam);
  }
  void OnFinalMessage() override { finished = true; }
};

bool RegisterTestClass() {
  WNDCLASSEXA wc{};
  wc.lpszClassName = "StwTestWindow";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  return Window::RegisterWindowClass(wc);
}

TEST(WindowTest, MessagesReachTheObjectUntilTheWindowIsGone) {
  ASSERT_TRUE(RegisterTestClass());
  RecordingWindow window;
  ASSERT_TRUE(window.Create(0, "StwTestWindow", "test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
  HWND hwnd = window.hwnd();
  EXPECT_EQ(Window::FromHandle(hwnd), &window);
  SendMessageA(hwnd, WM_USER, 0, 0);
  EXPECT_EQ(window.seen.size(), 1u);
  window.Destroy();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(window.hwnd(), nullptr);
  EXPECT_TRUE(window.finished);
}

TEST(WindowTest, SubclassingRoutesToTheObjectAndGivesTheWindowBack) {
  HWND edit = CreateWindowExA(0, "EDIT", "abc", WS_OVERLAPPED, 0, 0, 100, 30, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  {
    RecordingWindow window;
    ASSERT_TRUE(window.Subclass(edit));
    SendMessageA(edit, WM_USER, 0, 0);
    EXPECT_EQ(window.seen.size(), 1u);
    char text[8] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "abc");  // the original procedure still answers
  }
  // The edit control is gone with the object that subclassed it, although CreateWindowExA and not
  // that object had created it.
  EXPECT_FALSE(IsWindow(edit));
}

}  // namespace
}  // namespace stw
