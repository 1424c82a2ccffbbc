/*
 * Hands the windows' current state to the follower arithmetic on each tick and carries out the
 * move it plans. The paste target is refreshed first, even with following off, because
 * options.m_hTargetWnd is also the window to dock beside. With following on, both rectangles and
 * show states go into a FollowerInput, and PlanFollowerTick's answer becomes window calls.
 */
#include "frame/follower_win.h"

#include "frame/follower.h"
#include "framework/dpi_win.h"

namespace stw {
namespace {

ScreenRect WindowRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

void TrackPasteTarget(HWND frame, Options& options) {
  // With no foreground window the handle is null, IsWindow rejects it and the stored target stays.
  options.m_hTargetWnd = NextTargetWindow(
      static_cast<HWND>(options.m_hTargetWnd), GetForegroundWindow(), frame,
      [](HWND hwnd) { return IsWindow(hwnd) != FALSE; },
      [](HWND hwnd) {
        DWORD process = 0;
        GetWindowThreadProcessId(hwnd, &process);
        return process == GetCurrentProcessId();
      });
}

void FollowerTick(HWND frame, Options& options, WINDOWPLACEMENT& placement) {
  TrackPasteTarget(frame, options);
  if (!options.m_bAutoMove) return;
  HWND target = static_cast<HWND>(options.m_hTargetWnd);

  // GetWindowPlacement fails unless the length is set beforehand.
  placement.length = sizeof placement;
  GetWindowPlacement(frame, &placement);
  FollowerInput input;
  input.frame_maximised = placement.showCmd == SW_SHOWMAXIMIZED;
  // A null target, or one closed since it was stored, counts as not visible, which rules out
  // docking. A maximised frame is restored all the same, as the plan tests that first.
  input.target_visible = target && IsWindowVisible(target);
  input.target_minimised = target && IsIconic(target);
  input.frame_visible = IsWindowVisible(frame) != FALSE;
  input.frame_minimised = IsIconic(frame) != FALSE;
  if (target) input.target = WindowRect(target);
  input.frame = WindowRect(frame);
  input.screen_width = GetSystemMetrics(SM_CXSCREEN);
  input.dpi = DpiForWindow(frame);

  const FollowerMove move = PlanFollowerTick(input);
  switch (move.kind) {
    case FollowerMove::Kind::kNone:
      break;
    case FollowerMove::Kind::kRestoreFrame:
      // Only the show state changes, so the frame returns to its own normal rectangle; docking can
      // follow on a later tick.
      placement.showCmd = SW_SHOWNORMAL;
      SetWindowPlacement(frame, &placement);
      break;
    case FollowerMove::Kind::kDock:
      // With unscaled sizes on a screen 1920 wide, a target from 500 to 1800 moves to 370 to 1670
      // and the frame starts at 1670. Once the edges meet, the next plan is kNone. SWP_NOACTIVATE
      // leaves the user's window active throughout.
      SetWindowPos(target, HWND_TOP, move.target.left, move.target.top, move.target.Width(), move.target.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOCOPYBITS | SWP_NOSENDCHANGING);
      SetWindowPos(frame, HWND_TOPMOST, move.frame.left, move.frame.top, move.frame.Width(), move.frame.Height(),
                   SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_NOCOPYBITS | SWP_NOSENDCHANGING);
      break;
  }
}

}  // namespace stw
