// The layout rules at 96, 120, 144 and 192 DPI (100, 125, 150 and 200 %):
// every size given in pixels grows with the DPI, and at 96 DPI stays as it is.

#include <gtest/gtest.h>

#include <array>

#include "controls/html_list_metrics.h"
#include "controls/html_list_model.h"
#include "frame/follower.h"
#include "frame/splash_placement.h"
#include "base/dpi.h"
#include "framework/tab_strip_layout.h"
#include "view/layout.h"

namespace stw {
namespace {

struct DpiCase {
  int dpi;
  int dock_width;       // the docked frame: 400 at 96 DPI
  int reserved_strip;   // room made on the right: 250
  int min_target;       // a target must be larger: 300
  int gap;              // between the lists and the buttons: 2
  int font_height;      // the list's font: -11
  ScreenRect splash_band;  // of the picture drawn at that DPI
  int tab_padding;      // 8 on each side of a label
  int tab_button;       // 16 for the close and scroll buttons
  HtmlListMetrics list;  // the list control's sizes
  int toolbar_art;      // the tool bar's images: 32 at 96 DPI, drawn in 32, 40, 48, 64
  int splash_art;       // the DPI the start-up picture is drawn for: 96, 144, 192
};

// Rounded half away from zero: 312.5 -> 313, -16.5 -> -17.
// List sizes: text gap, box margin, text after box, image gap, image left,
// box left, box size, box hit, after box, height pad, font, scroll, wheel,
// thumbnail height and width, preview height and width, tag gap.
const DpiCase kCases[] = {
    {96, 400, 250, 300, 2, -11, {16, 161, 406, 193}, 8, 16,
     {5, 24, 21, 10, 5, 3, 16, 15, 19, 10, -11, 50, 40, 96, 192, 240, 320, 4}, 32, 96},
    {120, 500, 313, 375, 3, -14, {20, 201, 508, 241}, 10, 20,
     {6, 30, 26, 13, 6, 4, 20, 19, 24, 13, -14, 63, 50, 120, 240, 300, 400, 5}, 40, 96},
    {144, 600, 375, 450, 3, -17, {24, 242, 609, 290}, 12, 24,
     {8, 36, 32, 15, 8, 5, 24, 23, 29, 15, -17, 75, 60, 144, 288, 360, 480, 6}, 48, 144},
    {192, 800, 500, 600, 4, -22, {32, 322, 812, 386}, 16, 32,
     {10, 48, 42, 20, 10, 6, 32, 30, 38, 20, -22, 100, 80, 192, 384, 480, 640, 8}, 64, 192},
};

// The fields of the list's sizes, in declaration order, to compare them all.
std::array<int, 18> ListSizes(const HtmlListMetrics& m) {
  return {m.text_gap,       m.box_margin,      m.text_after_box, m.image_gap,     m.image_left,   m.box_left,
          m.box_size,       m.box_hit,         m.after_box,      m.height_pad,    m.font_height,  m.scroll_step,
          m.wheel_step,     m.thumbnail_height, m.thumbnail_width, m.preview_height, m.preview_width, m.tag_gap};
}

TEST(DpiLayoutTest, PixelSizesScaleWithTheDpi) {
  for (const DpiCase& c : kCases) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(ScaleForDpi(kFollowerFrameWidth, c.dpi), c.dock_width);
    EXPECT_EQ(ScaleForDpi(kFollowerReservedStrip, c.dpi), c.reserved_strip);
    EXPECT_EQ(ScaleForDpi(kFollowerMinTargetSize, c.dpi), c.min_target);
    EXPECT_EQ(ScaleForDpi(-11, c.dpi), c.font_height);
    EXPECT_EQ(ScaleForDpi(0, c.dpi), 0);
  }
}

TEST(DpiLayoutTest, TheFollowerDocksAScaledFrameAndMakesScaledRoom) {
  for (const DpiCase& c : kCases) {
    SCOPED_TRACE(c.dpi);
    FollowerInput input;
    input.screen_width = 1920;
    input.frame = {0, 0, 300, 500};
    input.dpi = c.dpi;
    // Room on the right: the target stays, the frame docks at its scaled width.
    input.target = {100, 100, 900, 900};
    FollowerMove move = PlanFollowerTick(input);
    ASSERT_EQ(move.kind, FollowerMove::Kind::kDock);
    EXPECT_EQ(move.target, (ScreenRect{100, 100, 900, 900}));
    EXPECT_EQ(move.frame, (ScreenRect{900, 100, 900 + c.dock_width, 900}));
    // A full-width target is narrowed by the scaled strip.
    input.target = {0, 0, 1920, 1040};
    move = PlanFollowerTick(input);
    EXPECT_EQ(move.target, (ScreenRect{0, 0, 1920 - c.reserved_strip, 1040}));
    // Just too small at this DPI: nothing moves; one pixel more and it docks.
    input.target = {100, 100, 900, 100 + c.min_target};
    EXPECT_EQ(PlanFollowerTick(input).kind, FollowerMove::Kind::kNone);
    input.target.bottom += 1;
    EXPECT_EQ(PlanFollowerTick(input).kind, FollowerMove::Kind::kDock);
  }
}

TEST(DpiLayoutTest, TheSplashStatusBandScalesWithThePicture) {
  for (const DpiCase& c : kCases) {
    SCOPED_TRACE(c.dpi);
    const ScreenRect picture{0, 0, ScaleForDpi(422, c.dpi), ScaleForDpi(199, c.dpi)};
    EXPECT_EQ(SplashStatusBand(picture, c.dpi), c.splash_band);
  }
}

TEST(DpiLayoutTest, TheClipWindowKeepsScaledGaps) {
  for (const DpiCase& c : kCases) {
    SCOPED_TRACE(c.dpi);
    ClipWindowMetrics metrics;
    metrics.client = {0, 0, ScaleForDpi(400, c.dpi), ScaleForDpi(500, c.dpi)};
    metrics.tab_height = ScaleForDpi(21, c.dpi);
    metrics.button_height = ScaleForDpi(68, c.dpi);
    metrics.ok_button_width = ScaleForDpi(62, c.dpi);
    metrics.dpi = c.dpi;
    const ClipWindowLayout layout = LayoutClipWindow(metrics);
    const int list_height = metrics.client.height - metrics.button_height - metrics.tab_height - c.gap;
    EXPECT_EQ(layout.tabs, (LayoutRect{0, 0, metrics.client.width, metrics.tab_height}));
    EXPECT_EQ(layout.lists, (LayoutRect{0, metrics.tab_height, metrics.client.width, list_height}));
    EXPECT_EQ(layout.button_top, metrics.tab_height + list_height + c.gap);
    EXPECT_EQ(layout.button_top + metrics.button_height, metrics.client.height);
    EXPECT_EQ(layout.ok_button_left, metrics.client.width / 2 - metrics.ok_button_width / 2);
  }
}

TEST(DpiLayoutTest, TabsAndTheirButtonsGrowWithTheDpi) {
  for (const DpiCase& c : kCases) {
    SCOPED_TRACE(c.dpi);
    TabStripMetrics metrics;
    metrics.width = ScaleForDpi(400, c.dpi);
    metrics.height = ScaleForDpi(21, c.dpi);
    metrics.close_button = true;
    metrics.auto_hide_scroll_buttons = true;
    metrics.dpi = c.dpi;
    const std::vector<int> labels = {ScaleForDpi(80, c.dpi), ScaleForDpi(90, c.dpi)};
    const TabStripLayout layout = LayOutTabs(labels, 0, metrics);
    EXPECT_EQ(layout.close, (TabBox{metrics.width - c.tab_button, 0, metrics.width, metrics.height}));
    EXPECT_TRUE(layout.scroll_left.empty());
    ASSERT_EQ(layout.tabs.size(), 2u);
    const int first_right = labels[0] + 2 * c.tab_padding;
    EXPECT_EQ(layout.tabs[0], (TabBox{0, 0, first_right, metrics.height}));
    EXPECT_EQ(layout.tabs[1], (TabBox{first_right, 0, first_right + labels[1] + 2 * c.tab_padding, metrics.height}));
    EXPECT_EQ(HitTestTabs(layout, metrics.width - c.tab_button, 1), kTabHitClose);
    EXPECT_EQ(HitTestTabs(layout, metrics.width - c.tab_button - 1, 1), kTabHitNothing);
  }
}

TEST(DpiLayoutTest, TheListControlsSizesGrowWithTheDpi) {
  for (const DpiCase& c : kCases) {
    SCOPED_TRACE(c.dpi);
    const HtmlListMetrics metrics = HtmlListMetricsForDpi(c.dpi);
    EXPECT_EQ(ListSizes(metrics), ListSizes(c.list));
    // The scroll keys and the wheel move the scaled steps, and stop at the ends.
    EXPECT_EQ(ScrollStep(500, 1000, true, metrics.scroll_step), 500 - c.list.scroll_step);
    EXPECT_EQ(ScrollStep(990, 1000, false, metrics.scroll_step), 1000);
    EXPECT_EQ(WheelPosition(500, 1000, -120, metrics.wheel_step), 500 + c.list.wheel_step);
    EXPECT_EQ(WheelPosition(10, 1000, 120, metrics.wheel_step), 0);
  }
}

TEST(DpiLayoutTest, ImagesAreShownInTheDrawingThatFitsNeverStretched) {
  const int toolbar_sizes[] = {32, 40, 48, 64};
  const int splash_dpis[] = {96, 144, 192};
  for (const DpiCase& c : kCases) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(ArtSizeFor(ScaleForDpi(32, c.dpi), toolbar_sizes), c.toolbar_art);
    EXPECT_EQ(ArtSizeFor(c.dpi, splash_dpis), c.splash_art);
  }
  // Between two drawings the smaller one shows, at its own size; below the
  // smallest, the smallest.
  EXPECT_EQ(ArtSizeFor(ScaleForDpi(32, 168), toolbar_sizes), 48);
  EXPECT_EQ(ArtSizeFor(ScaleForDpi(32, 72), toolbar_sizes), 32);
}

TEST(DpiLayoutTest, SizesMadeAtOneDpiRescaleToAnother) {
  // The form's controls as made at 120 DPI, shown at 192 and again at 120:
  // each size is taken from the made one, so the way back is exact.
  const struct {
    int made;
    int at_192;
  } kSizes[] = {{41, 66}, {68, 109}, {130, 208}, {-11, -18}};
  for (const auto& size : kSizes) {
    SCOPED_TRACE(size.made);
    EXPECT_EQ(RescaleForDpi(size.made, 120, 192), size.at_192);
    EXPECT_EQ(RescaleForDpi(size.made, 120, 120), size.made);
  }
  EXPECT_EQ(RescaleForDpi(25, 144, 96), 17);    // 16.67
  EXPECT_EQ(RescaleForDpi(-25, 144, 96), -17);  // as far from zero
  EXPECT_EQ(RescaleForDpi(3, 96, 144), 5);      // 4.5, half away from zero
  EXPECT_EQ(ScaleForDpi(3, 144), RescaleForDpi(3, kBaseDpi, 144));
}

}  // namespace
}  // namespace stw
