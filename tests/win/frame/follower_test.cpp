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

// Dispatches this thread's messages for about `ms` milliseconds, at least once even for 0. The
// signed difference keeps the end test right when the tick count wraps: with an end of 0x10 and a
// current count of 0xFFFFFFF0 it gives 32, still to wait.
void PumpFor(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(10);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

// Carries the search through EnumWindows: process_id goes in, and hwnd comes out, staying null if
// nothing matches.
struct FoundWindow {
  DWORD process_id;
  HWND hwnd;
};

// Takes the first visible window of the process that has no owner, which passes over its dialogs
// and hidden helper windows. Returning FALSE ends the enumeration.
BOOL CALLBACK FindProcessWindow(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<FoundWindow*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == found->process_id && IsWindowVisible(hwnd) && !GetWindow(hwnd, GW_OWNER)) {
    found->hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

class TopLevelWindow : public Window {
 public:
  // Runs once per window, so the class is registered again under the same name by later calls, and
  // these must succeed too.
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

// Starts Wine's notepad as a second process; its main window, or null.
HWND StartNotepad(PROCESS_INFORMATION& process) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // An array, because CreateProcessA takes the command line as a pointer to writable characters.
  char command[] = "notepad.exe";
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return nullptr;
  }
  WaitForInputIdle(process.hProcess, 10000);
  FoundWindow found{process.dwProcessId, nullptr};
  // An idle process may not have shown its window yet, so the search is repeated for up to 100 *
  // 100 ms, about ten seconds. If none appears the process still runs, and the caller must end it
  // through `process`.
  for (int i = 0; i < 100 && !found.hwnd; ++i) {
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&found));
    if (!found.hwnd) Sleep(100);
  }
  return found.hwnd;
}

void EndProcess(PROCESS_INFORMATION& process) {
  // A null handle means the process never started or was already ended; clearing the structure
  // below makes a second call harmless.
  if (!process.hProcess) return;
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  process = {};
}

// One notepad serves the whole suite, as starting it is slow; SetUp puts it back at the same place
// before each test, while the frame, options and placement are new each time.
class FollowerWinTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    target_ = StartNotepad(process_);
    ASSERT_NE(target_, nullptr) << "notepad showed no window";
  }

  static void TearDownTestSuite() { EndProcess(process_); }

  void SetUp() override {
    ASSERT_NE(target_, nullptr);
    // The frame starts away from the target's edge, so a docked position can only come from the
    // ticks.
    ASSERT_TRUE(frame_.Make("frame", 1000, 300, 300, 400));
    SetWindowPos(target_, HWND_TOP, 100, 100, 800, 600, SWP_SHOWWINDOW);
    // Comes after the frame is made, because showing a new window can take the foreground from
    // notepad.
    Activate(target_);
    options_.m_bAutoMove = 1;
  }

  void Activate(HWND hwnd) {
    SetForegroundWindow(hwnd);
    PumpFor(150);
  }

  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      // Options and placement are passed to every tick, so what one tick stores, such as the
      // target, is there for the next.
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
  // The frame's left edge is the target's right edge, 900, and it takes the target's top and
  // bottom. Its docked width is 400, not the 300 it was made with.
  EXPECT_TRUE(SameRect(RectOf(frame_.hwnd()), RECT{900, 100, 1300, 700})) << Describe(RectOf(frame_.hwnd()));
  EXPECT_TRUE(GetWindowLongA(frame_.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(FollowerWinTest, MakesRoomAtTheRightEdgeOfTheScreen) {
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  // The target's right edge starts at screen - 120, too near the border for the frame. It is
  // expected 130 further left, at screen - 250, with its size unchanged.
  SetWindowPos(target_, HWND_TOP, screen - 720, 100, 600, 600, SWP_SHOWWINDOW);
  Ticks(3);
  const RECT moved{screen - 850, 100, screen - 250, 700};
  EXPECT_TRUE(SameRect(RectOf(target_), moved)) << Describe(RectOf(target_));
  EXPECT_EQ(RectOf(frame_.hwnd()).left, screen - 250);
}

TEST_F(FollowerWinTest, AMaximisedFrameIsFirstRestoredThenDocked) {
  ShowWindow(frame_.hwnd(), SW_MAXIMIZE);
  // Maximising activates the frame, so notepad has to be brought to the front again before the
  // tick.
  Activate(target_);
  ASSERT_TRUE(IsZoomed(frame_.hwnd()));
  FollowerTick(frame_.hwnd(), options_, placement_);
  PumpFor(100);
  EXPECT_FALSE(IsZoomed(frame_.hwnd()));
  // The first tick only restores the frame; docking waits for the second.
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
  // The centre is taken from the rectangle read after the tick, since that tick may have moved the
  // frame.
  SetCursorPos((frame_rect.left + frame_rect.right) / 2, (frame_rect.top + frame_rect.bottom) / 2);
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
  PumpFor(300);
  // Without this check a click that missed would leave notepad in front, and the test would pass
  // without testing anything.
  ASSERT_EQ(GetForegroundWindow(), frame_.hwnd());
  Ticks(2);
  EXPECT_EQ(options_.m_hTargetWnd, target_);
}

TEST_F(FollowerWinTest, ActivatingAnotherApplicationsWindowMakesItTheTargetWithinAFewTicks) {
  Ticks(1);
  ASSERT_EQ(options_.m_hTargetWnd, target_);
  PROCESS_INFORMATION second{};
  HWND other = StartNotepad(second);
  ASSERT_NE(other, nullptr);
  Activate(other);
  // Allows up to three ticks for the change and stops at the first that brings it.
  for (int tick = 0; tick < 3 && options_.m_hTargetWnd != other; ++tick) Ticks(1);
  EXPECT_EQ(options_.m_hTargetWnd, other);
  EndProcess(second);
}

// Message boxes, file dialogs, the splash and tooltips are top-level windows
// of our process, owned by the frame or by nobody: none is a paste target.
TEST_F(FollowerWinTest, OurOwnTopLevelWindowsInFrontLeaveTheTarget) {
  Ticks(1);
  ASSERT_EQ(options_.m_hTargetWnd, target_);
  TopLevelWindow unowned;
  ASSERT_TRUE(unowned.Make("our splash", 200, 200, 500, 500));
  Window owned;
  // Uses the class that Make registered in SetUp, so only the owner and the style set it apart
  // from the windows above.
  ASSERT_TRUE(owned.Create(0, "StwFollowerTestWindow", "our dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 250, 250,
                           400, 300, frame_.hwnd(), nullptr));
  for (HWND ours : {unowned.hwnd(), owned.hwnd()}) {
    Activate(ours);
    // The target is only put to the test if our window really is in front.
    ASSERT_EQ(GetForegroundWindow(), ours);
    Ticks(2);
    EXPECT_EQ(options_.m_hTargetWnd, target_);
  }
  owned.Destroy();
  unowned.Destroy();
  // One more tick after both windows are gone shows that closing them does not lose the target
  // either.
  Ticks(1);
  EXPECT_EQ(options_.m_hTargetWnd, target_);
}

}  // namespace
}  // namespace stw
