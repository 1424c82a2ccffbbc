#include "frame/splash_placement.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(SplashPlacementTest, CentredOnTheWorkAreaWithoutItsOrigin) {
  // 1920 x 1080 with a 40-pixel task bar at the bottom.
  EXPECT_EQ(SplashWindowRect({0, 0, 1920, 1040}, 422, 199), (ScreenRect{749, 420, 1171, 619}));
  // A 60-pixel task bar on the left: the free width is halved, the origin ignored.
  EXPECT_EQ(SplashWindowRect({60, 0, 1920, 1080}, 422, 199).left, 719);
  // A task bar at the top, 40 pixels.
  EXPECT_EQ(SplashWindowRect({0, 40, 1920, 1080}, 422, 199).top, 420);
}

TEST(SplashPlacementTest, HalvesTruncateTowardZero) {
  EXPECT_EQ(SplashWindowRect({0, 0, 101, 101}, 100, 100), (ScreenRect{0, 0, 100, 100}));
  // A bitmap larger than the work area: negative halves truncate toward zero.
  EXPECT_EQ(SplashWindowRect({0, 0, 100, 100}, 103, 103), (ScreenRect{-1, -1, 102, 102}));
}

TEST(SplashPlacementTest, StatusBandOfTheStartUpBitmap) {
  EXPECT_EQ(SplashStatusBand({0, 0, 422, 199}), (ScreenRect{16, 161, 406, 193}));
}

}  // namespace
}  // namespace stw
