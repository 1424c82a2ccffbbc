#pragma once
// The arithmetic of the active-window follower: where the target window and
// the docked main window go on one timer tick. No window system here; the
// frame's timer feeds it rectangles and applies the result.

#include <optional>

#include "base/dpi.h"

namespace stw {

struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// What one tick sees of the two windows and the screen.
struct FollowerInput {
  ScreenRect target;
  ScreenRect frame;
  bool target_visible = true;
  bool target_minimised = false;
  bool frame_visible = true;
  bool frame_minimised = false;
  bool frame_maximised = false;
  int screen_width = 0;  // of the primary screen
  int dpi = kBaseDpi;    // of the frame: the sizes below grow with it
};

// What the tick does: nothing, leave the maximised state, or place both
// windows (the target first, then the frame as a topmost window).
struct FollowerMove {
  enum class Kind { kNone, kRestoreFrame, kDock };
  Kind kind = Kind::kNone;
  ScreenRect target;  // kDock: the target's new rectangle
  ScreenRect frame;   // kDock: the frame's new rectangle

  friend bool operator==(const FollowerMove&, const FollowerMove&) = default;
};

inline constexpr int kFollowerMinTargetSize = 300;  // both sides must exceed it
inline constexpr int kFollowerReservedStrip = 250;
inline constexpr int kFollowerFrameWidth = 400;

// One tick with following on.
FollowerMove PlanFollowerTick(const FollowerInput& input);

// The paste target after a tick: the foreground window, unless it is a
// window of our own process (the main window, a child of it, or one of the
// owned top-level windows: message boxes, file dialogs, the splash,
// tooltips) or no window at all, in which case the target stays. Handles
// are opaque values here.
template <class Handle, class IsWindowFn, class IsOursFn>
Handle NextTargetWindow(Handle current, Handle foreground, Handle main_window, IsWindowFn is_window,
                        IsOursFn is_ours) {
  if (main_window && is_window(foreground) && !is_ours(foreground)) return foreground;
  return current;
}

}  // namespace stw
