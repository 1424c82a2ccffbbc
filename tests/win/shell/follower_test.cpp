// The follower on real windows: Wine's notepad, a second process, is the
// active application; a plain top-level window of this process stands for
// the main frame, and each tick is the frame timer's own FollowerTick.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/follower_win.h"
#include "framework/handles_win.h"
#include "framework/window_win.h"

namespace stw {
namespace {

RECT RectOf(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
  char text[96];
  snprintf(text, sizeof text, "(%ld, %ld)-(%ld, %ld)", static_cast<long>(r.left), static_cast<long>(r.top),
           static_cast<long>(r.right), static_cast<long>(r.bottom));
  return text;
}

void PumpFor(DWORD ms) {
  // The signed difference holds even when GetTickCount wraps: with `end` at 0x10 and the clock at
  // 0xFFFFFFF0 it is 32, so the loop goes on. The test's own windows live on this thread and need
  // it to pump their messages.
  const DWORD end = GetTickCount() + ms;
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(10);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

struct FoundWindow {
  DWORD process_id;
  HWND hwnd;
};

BOOL CALLBACK FindProcessWindow(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<FoundWindow*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  // Owned windows, such as dialogs, are passed over. Returning FALSE ends EnumWindows, so the
  // first match is kept; without a match hwnd stays null and the caller can try again.
  if (pid == found->process_id && IsWindowVisible(hwnd) && !GetWindow(hwnd, GW_OWNER)) {
    found->hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

class TopLevelWindow : public Window {
 public:
  bool Make(const char* title, int x, int y, int width, int height) {
    WNDCLASSEXA window_class{};
    window_class.lpszClassName = "StwFollowerTestWindow";
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    return RegisterWindowClass(window_class) &&
           Create(0, window_class.lpszClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height,
                  nullptr, nullptr);
  }
};

// The notepad process is started once and shared by the suite, while the frame, options and
// placement are new for each test. SetUp therefore puts notepad back to (100, 100)-(900, 700),
// since an earlier test may have moved it.
class FollowerWinTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    char command[] = "notepad.exe";
    ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_));
    WaitForInputIdle(process_.hProcess, 10000);
    FoundWindow found{process_.dwProcessId, nullptr};
    // A process waiting for input need not have shown its window yet, so it is looked for up to
    // 100 times, 100 ms apart: about 10 seconds.
    for (int i = 0; i < 100 && !found.hwnd; ++i) {
      EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&found));
      if (!found.hwnd) Sleep(100);
    }
    target_ = found.hwnd;
    ASSERT_NE(target_, nullptr) << "notepad showed no window";
  }

  static void TearDownTestSuite() {
    // Null when CreateProcessA failed, as process_ starts zeroed. TerminateProcess can return
    // before the process is gone, hence the wait.
    if (process_.hProcess) {
      TerminateProcess(process_.hProcess, 0);
      WaitForSingleObject(process_.hProcess, 5000);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
  }

  void SetUp() override {
    ASSERT_NE(target_, nullptr);
    ASSERT_TRUE(frame_.Make("frame", 1000, 300, 300, 400));
    SetWindowPos(target_, HWND_TOP, 100, 100, 800, 600, SWP_SHOWWINDOW);
    // Done after the frame is made, because a new visible window can take the foreground, and
    // notepad has to be the active one.
    Activate(target_);
    options_.m_bAutoMove = 1;
  }

  void Activate(HWND hwnd) {
    SetForegroundWindow(hwnd);
    PumpFor(150);
  }

  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      FollowerTick(frame_.hwnd(), options_, placement_);
      PumpFor(100);
    }
  }

  static PROCESS_INFORMATION process_;
  static HWND target_;
  TopLevelWindow frame_;
  Options options_;
  WINDOWPLACEMENT placement_{};
};

PROCESS_INFORMATION FollowerWinTest::process_{};
HWND FollowerWinTest::target_ = nullptr;

TEST_F(FollowerWinTest, DocksAtTheTargetsRightEdgeAndBecomesTopmost) {
  Ticks(3);
  EXPECT_EQ(options_.m_hTargetWnd, target_);
  EXPECT_TRUE(SameRect(RectOf(target_), RECT{100, 100, 900, 700})) << Describe(RectOf(target_));
  // Derived from the target: left is its right edge, 100 + 800 = 900, and top and bottom are its
  // own. The frame was made 300 x 400 and comes out 400 x 600.
  EXPECT_TRUE(SameRect(RectOf(frame_.hwnd()), RECT{900, 100, 1300, 700})) << Describe(RectOf(frame_.hwnd()));
  EXPECT_TRUE(GetWindowLongA(frame_.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(FollowerWinTest, MakesRoomAtTheRightEdgeOfTheScreen) {
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  SetWindowPos(target_, HWND_TOP, screen - 720, 100, 600, 600, SWP_SHOWWINDOW);
  Ticks(3);
  // The target starts at screen - 720 to screen - 120 and must move 130 to the left, keeping its
  // width. On a screen 1920 wide it goes from 1200-1800 to 1070-1670, and the frame's left edge
  // lands at 1670.
  const RECT moved{screen - 850, 100, screen - 250, 700};
  EXPECT_TRUE(SameRect(RectOf(target_), moved)) << Describe(RectOf(target_));
  EXPECT_EQ(RectOf(frame_.hwnd()).left, screen - 250);
}

TEST_F(FollowerWinTest, AMaximisedFrameIsFirstRestoredThenDocked) {
  ShowWindow(frame_.hwnd(), SW_MAXIMIZE);
  // Maximising activates the frame, so notepad is brought to the front again before the ticks.
  // These are made one by one to see the state between them: restored but not yet docked.
  Activate(target_);
  ASSERT_TRUE(IsZoomed(frame_.hwnd()));
  FollowerTick(frame_.hwnd(), options_, placement_);
  PumpFor(100);
  EXPECT_FALSE(IsZoomed(frame_.hwnd()));
  EXPECT_FALSE(SameRect(RectOf(frame_.hwnd()), RECT{900, 100, 1300, 700}));
  FollowerTick(frame_.hwnd(), options_, placement_);
  PumpFor(100);
  EXPECT_TRUE(SameRect(RectOf(frame_.hwnd()), RECT{900, 100, 1300, 700})) << Describe(RectOf(frame_.hwnd()));
}

TEST_F(FollowerWinTest, FollowingOffMovesNothingButStillTracksTheTarget) {
  options_.m_bAutoMove = 0;
  const RECT frame_before = RectOf(frame_.hwnd());
  Ticks(3);
  EXPECT_EQ(options_.m_hTargetWnd, target_);
  EXPECT_TRUE(SameRect(RectOf(target_), RECT{100, 100, 900, 700}));
  EXPECT_TRUE(SameRect(RectOf(frame_.hwnd()), frame_before));
}

TEST_F(FollowerWinTest, ClickingIntoTheFrameKeepsTheTarget) {
  Ticks(1);
  ASSERT_EQ(options_.m_hTargetWnd, target_);
  // A real click into the frame's client area.
  const RECT frame_rect = RectOf(frame_.hwnd());
  // The rectangle was read after the tick, which may have moved the frame. The click goes in as
  // system input, so the frame is activated by the click itself, with no SetForegroundWindow call.
  SetCursorPos((frame_rect.left + frame_rect.right) / 2, (frame_rect.top + frame_rect.bottom) / 2);
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
  PumpFor(300);
  ASSERT_EQ(GetForegroundWindow(), frame_.hwnd());
  Ticks(2);
  EXPECT_EQ(options_.m_hTargetWnd, target_);
}

TEST_F(FollowerWinTest, ActivatingAnotherWindowMakesItTheTargetWithinAFewTicks) {
  Ticks(1);
  ASSERT_EQ(options_.m_hTargetWnd, target_);
  // This window belongs to the test's own process, as the frame does, so sharing that process must
  // not keep a window from becoming the target.
  TopLevelWindow other;
  ASSERT_TRUE(other.Make("other application", 200, 200, 500, 500));
  Activate(other.hwnd());
  for (int tick = 0; tick < 3 && options_.m_hTargetWnd != other.hwnd(); ++tick) Ticks(1);
  EXPECT_EQ(options_.m_hTargetWnd, other.hwnd());
}

}  // namespace
}  // namespace stw
