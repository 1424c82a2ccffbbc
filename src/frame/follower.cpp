#include "frame/follower.h"

namespace stw {

FollowerMove PlanFollowerTick(const FollowerInput& input) {
  FollowerMove move;
  if (input.frame_maximised) {
    move.kind = FollowerMove::Kind::kRestoreFrame;
    return move;
  }
  if (!input.target_visible || input.target_minimised) return move;
  if (!input.frame_visible || input.frame_minimised) return move;

  ScreenRect r = input.target;
  const ScreenRect& f = input.frame;
  if (f.left == r.right && f.top == r.top && f.bottom == r.bottom) return move;
  if (r.Height() <= kFollowerMinTargetSize || r.Width() <= kFollowerMinTargetSize) return move;

  const int w = input.screen_width;
  if (r.right + kFollowerReservedStrip >= w) {
    const int over = r.right + kFollowerReservedStrip - w;
    if (r.left - over > 0) {
      r.left -= over;
      r.right -= over;
    } else {
      // The target cannot slide far enough: it keeps its left edge's distance
      // as lost width and goes to the screen's left edge.
      r.right = w - kFollowerReservedStrip - r.left;
      r.left = 0;
    }
  }
  move.kind = FollowerMove::Kind::kDock;
  move.target = r;
  move.frame = ScreenRect{r.right, r.top, r.right + kFollowerFrameWidth, r.bottom};
  return move;
}

}  // namespace stw
