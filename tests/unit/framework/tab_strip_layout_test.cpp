/*
 * Checks the arithmetic of a tab strip from label widths alone, without a window. LayOutTabs turns
 * the widths, the first visible tab and the strip's metrics into boxes; HitTestTabs and
 * CanScrollRight read that layout, while FirstVisibleShowing works from the widths and gives the
 * first tab for the next layout. In the expected boxes a tab is its label plus 16 pixels, and each
 * button is 16 wide.
 */
#include "framework/tab_strip_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

const TabStripMetrics kStrip{300, 20, true, true};

TEST(TabStripLayoutTest, TabsThatFitHideTheScrollButtons) {
  const TabStripLayout layout = LayOutTabs({50, 60}, 0, kStrip);
  EXPECT_EQ(layout.tabs[0], (TabBox{0, 0, 66, 20}));
  EXPECT_EQ(layout.tabs[1], (TabBox{66, 0, 142, 20}));
  EXPECT_TRUE(layout.scroll_left.empty());
  EXPECT_TRUE(layout.scroll_right.empty());
  EXPECT_EQ(layout.close, (TabBox{284, 0, 300, 20}));
  EXPECT_EQ(HitTestTabs(layout, 70, 5), 1);
  // 200 lies between the last tab's end at 142 and the close button at 284.
  EXPECT_EQ(HitTestTabs(layout, 200, 5), kTabHitNothing);
  EXPECT_EQ(HitTestTabs(layout, 290, 5), kTabHitClose);
}

TEST(TabStripLayoutTest, TabsThatDoNotFitScrollAndEveryTabKeepsItsIndex) {
  const std::vector<int> widths(8, 50);  // 8 x 66 pixels, far wider than the strip
  TabStripLayout layout = LayOutTabs(widths, 0, kStrip);
  EXPECT_EQ(layout.scroll_left, (TabBox{252, 0, 268, 20}));
  EXPECT_EQ(layout.scroll_right, (TabBox{268, 0, 284, 20}));
  EXPECT_EQ(layout.tab_area_right, 252);
  EXPECT_EQ(layout.tabs[3], (TabBox{198, 0, 252, 20}));  // clipped at the buttons
  EXPECT_TRUE(layout.tabs[4].empty());
  EXPECT_TRUE(CanScrollRight(layout));
  EXPECT_EQ(HitTestTabs(layout, 255, 5), kTabHitScrollLeft);
  EXPECT_EQ(HitTestTabs(layout, 270, 5), kTabHitScrollRight);

  // At most three whole tabs fit into 252 pixels (3 x 66 = 198), so tab 7 is whole only if the
  // first one is 5 or later.
  const int first = FirstVisibleShowing(widths, 7, 0, kStrip);
  layout = LayOutTabs(widths, first, kStrip);
  EXPECT_EQ(layout.tabs[7].right - layout.tabs[7].left, 66);
  EXPECT_TRUE(layout.tabs[first - 1].empty());
  EXPECT_FALSE(CanScrollRight(layout));
  // A hit gives the index in the full list, not the position on the strip.
  EXPECT_EQ(HitTestTabs(layout, 1, 5), first);
  // Back to a tab before the first visible one.
  EXPECT_EQ(FirstVisibleShowing(widths, 1, first, kStrip), 1);
}

TEST(TabStripLayoutTest, ScrollButtonsStayWhenNotAutoHidden) {
  const TabStripLayout layout = LayOutTabs({10}, 0, TabStripMetrics{300, 20, false, false});
  EXPECT_FALSE(layout.scroll_left.empty());
  EXPECT_TRUE(layout.close.empty());
  // Without a close button the scroll buttons reach the strip's end.
  EXPECT_EQ(layout.scroll_right.right, 300);
}

TEST(TabStripLayoutTest, LongLabelsAreShownShortened) {
  const std::string fits(29, 'a');
  EXPECT_EQ(ShortenTabLabel(fits), fits);
  // 30 characters, one over the limit of 29: 26 are kept and the dots fill the other three.
  const std::string shown = ShortenTabLabel(std::string(26, 'b') + "cccc");
  EXPECT_EQ(shown, std::string(26, 'b') + "...");
  EXPECT_EQ(shown.size(), kTabLabelShownChars);
  EXPECT_EQ(ShortenTabLabel(""), "");
}

TEST(TabStripLayoutTest, ListNamesAreCutToTheStripsLimitOnlyWhenShown) {
  EXPECT_EQ(ShortenTabLabel("Texts Clipboard"), "Texts Clipboard");
  const std::string shown = ShortenTabLabel(std::string(31, 'm'));
  EXPECT_EQ(shown.size(), kTabLabelShownChars);
  EXPECT_EQ(shown, std::string(26, 'm') + "...");
}

}  // namespace
}  // namespace stw
