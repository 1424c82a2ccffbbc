/*
 * Pins the vertical split made by LayoutClipWindow, with tabs on top, then the lists, then the
 * buttons, and the list height it falls back on when the window is too low.
 */
#include "view/layout.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(LayoutClipWindowTest, ListsFillWhatTabsAndButtonsLeave) {
  ClipWindowMetrics m;
  m.client = {0, 0, 400, 600};
  m.tab_height = 21;
  m.button_height = 68;
  m.ok_button_width = 61;
  m.current_list_height = 486;
  ClipWindowLayout layout = LayoutClipWindow(m);
  EXPECT_EQ(layout.tabs, (LayoutRect{0, 0, 400, 21}));
  EXPECT_EQ(layout.lists, (LayoutRect{0, 21, 400, 600 - 68 - 21 - 2}));
  // With 509 left for the lists the buttons start at 532, and their 68 pixels end exactly at 600.
  EXPECT_EQ(layout.button_top, 21 + 509 + 2);
  EXPECT_EQ(layout.ok_button_left, 200 - 30);  // halves truncate
}

TEST(LayoutClipWindowTest, TooLowAWindowKeepsTheListHeight) {
  ClipWindowMetrics m;
  m.client = {0, 0, 301, 50};
  m.tab_height = 21;
  m.button_height = 68;
  m.ok_button_width = 60;
  m.current_list_height = 123;
  ClipWindowLayout layout = LayoutClipWindow(m);
  // 50 - 68 - 21 - 2 is below zero, so the current height stays.
  EXPECT_EQ(layout.lists.height, 123);
  EXPECT_EQ(layout.button_top, 21 + 123 + 2);
  EXPECT_EQ(layout.ok_button_left, 150 - 30);
  m.client.height = 21 + 68 + 2;  // exactly no room: height 0, not the old one
  EXPECT_EQ(LayoutClipWindow(m).lists.height, 0);
}

}  // namespace
}  // namespace stw
