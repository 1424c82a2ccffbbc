/*
 * Checks two decisions about a frame that follows another window, with plain numbers in place of
 * real windows. PlanFollowerTick gets both rectangles, their state flags and the screen width, and
 * answers with a move: dock both, restore the frame, or neither. NextTargetWindow chooses the
 * window to follow and asks its questions through two callables, so integers can serve as handles.
 * The expected docks put a frame 400 pixels wide against the target's right edge, never further
 * right than 1670.
 */
#include "frame/follower.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

using Kind = FollowerMove::Kind;

FollowerMove Dock(ScreenRect target, ScreenRect frame) { return FollowerMove{Kind::kDock, target, frame}; }

struct FollowerCase {
  const char* name;
  FollowerInput input;
  FollowerMove expected;
};

// The default frame lies at no target's right edge, so a case docks unless something else prevents
// it.
FollowerInput On1920(ScreenRect target, ScreenRect frame = {0, 0, 300, 500}) {
  FollowerInput input;
  input.target = target;
  input.frame = frame;
  input.screen_width = 1920;
  return input;
}

// Flips instead of setting, so one helper serves flags that start true (`target_visible`) and
// flags that start false (`frame_maximised`).
FollowerInput With(FollowerInput input, bool FollowerInput::*flag) {
  input.*flag = !(input.*flag);
  return input;
}

// The target may end at 1670, 250 short of the screen's edge. Ending at 1800 it is 130 too far, so
// 1200..1800 slides to 1070..1670. Sliding 10..1920 by 250 would start it at -240: the left edge
// stops at 0 and the right one lands at 1660, the old width of 1910 less 250.
const FollowerCase kCases[] = {
    {"room on the right: target stays", On1920({100, 100, 900, 700}),
     Dock({100, 100, 900, 700}, {900, 100, 1300, 700})},
    {"near the right edge: target slides left by the overlap", On1920({1200, 100, 1800, 700}),
     Dock({1070, 100, 1670, 700}, {1670, 100, 2070, 700})},
    {"full width: target narrowed", On1920({0, 0, 1920, 1040}), Dock({0, 0, 1670, 1040}, {1670, 0, 2070, 1040})},
    {"full width from x 10: loses its left margin too", On1920({10, 0, 1920, 1040}),
     Dock({0, 0, 1660, 1040}, {1660, 0, 2060, 1040})},
    {"second monitor: brought onto the primary screen", On1920({2000, 100, 2800, 700}),
     Dock({870, 100, 1670, 700}, {1670, 100, 2070, 700})},
    {"exactly at the strip: still moved", On1920({900, 100, 1670, 700}),
     Dock({900, 100, 1670, 700}, {1670, 100, 2070, 700})},
    {"just left of the strip: unchanged", On1920({900, 100, 1669, 700}),
     Dock({900, 100, 1669, 700}, {1669, 100, 2069, 700})},
    {"300 high: too small", On1920({100, 100, 900, 400}), {}},
    {"300 wide: too small", On1920({100, 100, 400, 700}), {}},
    {"301 by 301: followed", On1920({100, 100, 401, 401}), Dock({100, 100, 401, 401}, {401, 100, 801, 401})},
    {"frame already in place, any width", On1920({100, 100, 900, 700}, {900, 100, 1000, 700}), {}},
    {"frame in place but shorter: docked again", On1920({100, 100, 900, 700}, {900, 100, 1300, 600}),
     Dock({100, 100, 900, 700}, {900, 100, 1300, 700})},
    {"frame maximised: only restored", With(On1920({100, 100, 900, 700}), &FollowerInput::frame_maximised),
     FollowerMove{Kind::kRestoreFrame, {}, {}}},
    {"target hidden", With(On1920({100, 100, 900, 700}), &FollowerInput::target_visible), {}},
    {"target minimised", With(On1920({100, 100, 900, 700}), &FollowerInput::target_minimised), {}},
    {"frame hidden", With(On1920({100, 100, 900, 700}), &FollowerInput::frame_visible), {}},
    {"frame minimised", With(On1920({100, 100, 900, 700}), &FollowerInput::frame_minimised), {}},
};

TEST(FollowerTest, EdgeCasesOnA1920WideScreen) {
  for (const FollowerCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const FollowerMove move = PlanFollowerTick(c.input);
    EXPECT_EQ(move.kind, c.expected.kind);
    if (c.expected.kind == Kind::kDock) {
      EXPECT_EQ(move.target, c.expected.target);
      EXPECT_EQ(move.frame, c.expected.frame);
    }
  }
}

// Either fault of the target alone gives no move in the table above, so the restore has to be
// decided before both checks.
TEST(FollowerTest, MaximisedFrameIsRestoredBeforeAnythingElseIsLookedAt) {
  FollowerInput input = On1920({100, 100, 200, 200});  // too small, and hidden
  input.target_visible = false;
  input.frame_maximised = true;
  EXPECT_EQ(PlanFollowerTick(input).kind, Kind::kRestoreFrame);
}

TEST(TargetTrackingTest, OnlyOtherApplicationsWindowsBecomeTheTarget) {
  const int main = 1, child_of_main = 2, our_dialog = 5, our_tooltip = 6, other = 3, gone = 4, current = 9;
  auto is_window = [&](int h) { return h != 0 && h != gone; };
  auto is_ours = [&](int h) { return h == main || h == child_of_main || h == our_dialog || h == our_tooltip; };
  struct Case {
    int foreground, main_window, target;
  };
  // In the last case `other` passes both callables, so the zero main window alone keeps `current`.
  for (const Case& c : {Case{other, main, other}, Case{main, main, current}, Case{child_of_main, main, current},
                        Case{our_dialog, main, current}, Case{our_tooltip, main, current}, Case{gone, main, current},
                        Case{0, main, current}, Case{other, 0, current}}) {  // the last: no main window yet
    EXPECT_EQ(NextTargetWindow(current, c.foreground, c.main_window, is_window, is_ours), c.target) << c.foreground;
  }
}

}  // namespace
}  // namespace stw
