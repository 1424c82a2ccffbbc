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
  const int min_size = ScaleForDpi(kFollowerMinTargetSize, input.dpi);
  const int strip = ScaleForDpi(kFollowerReservedStrip, input.dpi);
  if (r.Height() <= min_size || r.Width() <= min_size) return move;

  const int w = input.screen_width;
  if (r.right + strip >= w) {
    const int over = r.right + strip - w;
    if (r.left - over > 0) {
      r.left -= over;
      r.right -= over;
    } else {
      // The target cannot slide far enough: it keeps its left edge's distance
      // as lost width and goes to the screen's left edge.
      r.right = w - strip - r.left;
      r.left = 0;
    }
  }
  move.kind = FollowerMove::Kind::kDock;
  move.target = r;
  move.frame = ScreenRect{r.right, r.top, r.right + ScaleForDpi(kFollowerFrameWidth, input.dpi), r.bottom};
  return move;
}

}  // namespace stw
