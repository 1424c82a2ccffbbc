/*
 * Checks HtmlListModel, which stacks items of varying height, and the free functions that turn
 * keys, wheel and scroll steps into a selection or a position. The model asks a callback for an
 * item's height when it is needed and lets an estimate stand in before that. The fixture and
 * PagedList supply callbacks that count their calls, so the tests see which items were measured as
 * well as what came out. The text or height behind an index must be in place before the model
 * measures it.
 */
#include "controls/html_list_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace stw {
namespace {

// Heights from the lengths of the texts the fixture holds, or fixed ones
// for the texts in `fixed`, counting each measurement per item text.
class HtmlListModelTest : public testing::Test {
 protected:
  std::vector<std::string> texts;
  std::map<std::string, int> fixed;
  std::map<std::string, int> calls;
  int width = 100;
  // Reads `texts` only when a height is asked for, so the texts must match the model's indexes by
  // then. At width 100 the text "ab" is 10 + 2 * 1000 / 100 = 30 high; a text in `fixed` has its
  // height marked as one that is not measured again.
  HtmlListModel model{[this](int index) {
    const std::string& text = texts[static_cast<std::size_t>(index)];
    ++calls[text];
    if (const auto height = fixed.find(text); height != fixed.end()) return ItemHeight(height->second, true);
    return ItemHeight(10 + static_cast<int>(text.size()) * 1000 / width);
  }};

  void Append(const std::string& text) {
    texts.push_back(text);
    model.Insert(model.Count(), 1);
  }
  void InsertAtTop(const std::string& text) {
    texts.insert(texts.begin(), text);
    model.Insert(0, 1);
  }
};

TEST_F(HtmlListModelTest, HeightsAreMeasuredWhenAskedForOrFixedAndItemsStack) {
  model.SetEstimate(15);
  fixed["fixed"] = 7;
  for (const char* text : {"ab", "fixed", "abcd"}) Append(text);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(model.TotalHeight(), 15 + 15 + 15);
  EXPECT_EQ(model.Height(0), 10 + 20);
  EXPECT_EQ(model.Height(1), 7);
  EXPECT_TRUE(model.IsFixed(1));
  EXPECT_FALSE(model.IsFixed(0));
  EXPECT_EQ(model.Height(2), 10 + 40);
  EXPECT_EQ(model.Top(2), 30 + 7);
  EXPECT_EQ(model.TotalHeight(), 30 + 7 + 50);
  EXPECT_EQ(calls["fixed"], 1);
  EXPECT_EQ(model.Measurements(), 3u);
}

TEST_F(HtmlListModelTest, AnInsertAtTheTopMeasuresOnlyTheNewItemWhenItShows) {
  for (int i = 0; i < 100; ++i) Append("text " + std::to_string(i));
  model.MeasureRange(0, 10000);
  const int total = model.TotalHeight();
  InsertAtTop("new");
  EXPECT_EQ(model.Count(), 101);
  EXPECT_FALSE(model.IsMeasured(0));
  EXPECT_TRUE(model.IsMeasured(1));
  // The new item is the only one in this range without a measured height; "text 5" staying at one
  // call shows that the shift by one index lost nothing.
  model.MeasureRange(0, 50);
  EXPECT_EQ(model.TotalHeight(), total + model.Height(0));
  EXPECT_EQ(calls["text 5"], 1);
  EXPECT_EQ(calls["new"], 1);
  EXPECT_EQ(model.Top(1), model.Height(0));
}

TEST_F(HtmlListModelTest, OpeningALongListMeasuresAboutWhatIsShown) {
  model.SetEstimate(30);
  texts.assign(100000, "ab");
  model.Reset(100000);
  EXPECT_EQ(model.TotalHeight(), 100000 * 30);
  // Thirteen items of 30 reach only 390, so items 0 to 13 are needed to cover 400 pixels.
  EXPECT_FALSE(model.MeasureRange(0, 400));  // estimates right: the range stays
  EXPECT_EQ(model.Measurements(), 14u);       // 400 pixels of 30-pixel items
  model.SetEstimate(40);
  model.Insert(0, 1);
  texts.insert(texts.begin(), "x");
  EXPECT_EQ(model.KnownHeight(0), 40);
}

TEST_F(HtmlListModelTest, MeasuringCorrectsTheTotalFromTheEstimates) {
  model.SetEstimate(10);
  for (const char* text : {"aaaaaaaaaa", "b", "c"}) Append(text);
  EXPECT_EQ(model.TotalHeight(), 30);
  // True says that a measured height differed from its estimate: the ten letters take 110 pixels
  // instead of 10. Items 1 and 2 then lie beyond the range and keep their estimates.
  EXPECT_TRUE(model.MeasureRange(0, 5));
  EXPECT_EQ(model.Height(0), 10 + 100);
  EXPECT_EQ(model.TotalHeight(), 110 + 10 + 10);
  EXPECT_EQ(model.Measurements(), 1u);
}

TEST_F(HtmlListModelTest, AChangedTextIsMeasuredAgainAndOnlyIt) {
  for (const char* text : {"same", "same!", "other"}) Append(text);
  model.MeasureRange(0, 1000);
  texts[1] = "a much longer text";
  // The model sees only indexes, so a text changed in place must be reported; the new one has 18
  // characters and takes 10 + 180.
  model.Invalidate(1);
  model.MeasureRange(0, 1000);
  EXPECT_EQ(model.Height(1), 10 + 180);
  EXPECT_EQ(calls["a much longer text"], 1);
  EXPECT_EQ(calls["same"], 1);
  EXPECT_EQ(model.TotalHeight(), model.Top(2) + model.Height(2));
}

TEST_F(HtmlListModelTest, ANewWidthMeasuresOnlyWhatIsAskedForAndKeepsNothingPerWidth) {
  for (int i = 0; i < 50; ++i) Append("abc");
  model.MeasureRange(0, 100000);
  EXPECT_EQ(model.Height(0), 10 + 30);
  // Twelve widths, 100 down to 45. The callback reads `width` only when it measures, so heights
  // already measured stay as they were until InvalidateAll. Item 49 lies far below the 100 pixels
  // asked for and keeps its first height throughout.
  for (width = 100; width > 40; width -= 5) {
    model.InvalidateAll();
    model.MeasureRange(0, 100);
  }
  width = 50;
  model.InvalidateAll();
  EXPECT_EQ(model.KnownHeight(49), 10 + 30);  // the old height stands in until it shows
  EXPECT_EQ(model.Height(49), 10 + 60);
  // Items are at least 40 high: each width measured at most three of them.
  EXPECT_LE(calls["abc"], 50 + 12 * 3 + 1);
  EXPECT_GE(calls["abc"], 50 + 12 + 1);
}

TEST_F(HtmlListModelTest, RemoveAndSwapMoveTheFollowingItemsAndTheirHeights) {
  for (const char* text : {"a", "bb", "ccc", "dddd"}) Append(text);
  model.MeasureRange(0, 1000);
  EXPECT_FALSE(model.Remove(4));
  EXPECT_FALSE(model.Remove(-1));
  EXPECT_TRUE(model.Remove(1));
  texts.erase(texts.begin() + 1);
  ASSERT_EQ(model.Count(), 3);
  EXPECT_EQ(model.Height(1), 10 + 30);
  EXPECT_EQ(model.Top(2), model.Height(0) + model.Height(1));
  // `texts` keeps its order here: the heights are already measured and move with their items, so
  // the callback is not asked again and the count stays at 4.
  model.Swap(0, 2);
  EXPECT_EQ(model.Height(0), 10 + 40);
  EXPECT_EQ(model.Top(1), 50);
  EXPECT_EQ(model.TotalHeight(), 50 + 40 + 20);
  EXPECT_EQ(model.Measurements(), 4u);
}

TEST_F(HtmlListModelTest, FixedHeightsAreNeverMeasuredAgain) {
  fixed["a"] = 9;
  Append("a");
  Append("a much longer text");
  EXPECT_EQ(model.Height(0), 9);
  model.Height(1);
  // Both kinds of invalidation leave a fixed height alone. The other item is measured once more
  // for the two together, since nothing asks for its height between them.
  model.Invalidate(0);
  model.Invalidate(1);
  model.InvalidateAll();
  EXPECT_EQ(model.Height(0), 9);
  model.Height(1);
  EXPECT_EQ(calls["a"], 1);
  EXPECT_EQ(calls["a much longer text"], 2);
}

TEST_F(HtmlListModelTest, OffsetsFindItemsWithoutWalkingTheList) {
  fixed = {{"ten", 10}, {"five", 5}, {"none", 0}};
  for (const char* text : {"ten", "y", "five", "none"}) Append(text);
  model.MeasureRange(0, 100);  // [0, 10), [10, 30), [30, 35), [35, 35)
  EXPECT_EQ(model.ItemAt(-1), -1);
  EXPECT_EQ(model.ItemAt(0), 0);
  EXPECT_EQ(model.ItemAt(9), 0);
  EXPECT_EQ(model.ItemAt(10), 1);
  EXPECT_EQ(model.ItemAt(model.TotalHeight()), -1);
  EXPECT_EQ(model.FirstEndingAtOrBelow(0), 0);
  EXPECT_EQ(model.FirstEndingAtOrBelow(10), 0);  // item 0 ends at 10: still meets a clip box from 10
  EXPECT_EQ(model.FirstEndingAtOrBelow(11), 1);
  EXPECT_EQ(model.FirstEndingAtOrBelow(model.TotalHeight() + 1), model.Count());
}

TEST(HtmlListModelZeroHeightTest, ZeroHeightItemsHoldNoPoint) {
  HtmlListModel model([](int index) { return index == 1 ? 0 : 10; });
  model.Reset(3);
  model.MeasureRange(0, 100);
  EXPECT_EQ(model.ItemAt(9), 0);
  EXPECT_EQ(model.ItemAt(10), 2);
}

TEST(SelectionKeysTest, UpAndDownFollowTheRules) {
  struct Case {
    int selected, count, up, down;
  };
  // No selection and a stale index behave alike: up picks the first item and down the last, as
  // {-1, 5} and {9, 5} show. An empty list gives 0 for up but -1 for down.
  for (const Case& c : {Case{-1, 0, 0, -1}, Case{-1, 5, 0, 4}, Case{0, 5, 0, 1}, Case{3, 5, 2, 4}, Case{4, 5, 3, 4},
                        Case{9, 5, 0, 4}}) {
    EXPECT_EQ(SelectionAfterUp(c.selected, c.count), c.up) << c.selected << "/" << c.count;
    EXPECT_EQ(SelectionAfterDown(c.selected, c.count), c.down) << c.selected << "/" << c.count;
  }
}

TEST(SelectionKeysTest, HomeAndEndGoToTheEnds) {
  EXPECT_EQ(SelectionAfterHome(0), -1);
  EXPECT_EQ(SelectionAfterEnd(0), -1);
  EXPECT_EQ(SelectionAfterHome(5), 0);
  EXPECT_EQ(SelectionAfterEnd(5), 4);
}

// Items of the given heights, measured (and counted) when first asked for;
// until then each stands for 10 pixels.
struct PagedList {
  std::vector<int> heights;
  int measured = 0;
  // The callback holds `this`, so a PagedList must stay where it was built.
  HtmlListModel model{[this](int index) {
    ++measured;
    return heights[static_cast<std::size_t>(index)];
  }};
  explicit PagedList(std::vector<int> h) : heights(std::move(h)) {
    model.SetEstimate(10);
    model.Reset(static_cast<int>(heights.size()));
  }
};

TEST(PageKeysTest, FirstToTheEdgeOfThePageThenAPageFurther) {
  struct Case {
    std::vector<int> heights;
    int selected, pos, down, up;
  };
  // With `even` scrolled to 150 the page ends at 250 and item 7 at 240, so page down from 5 goes
  // to 7. Item 5 is already at the upper edge, so page up fits items 4, 3 and 2, 90 pixels in all,
  // above it and lands on 2.
  const std::vector<int> even(10, 30);  // tops 0, 30, ... 270
  const std::vector<int> tall{30, 200, 30, 30};  // tops 0, 30, 230, 260
  // Page 100 pixels.
  const std::vector<Case> cases = {
      {{}, -1, 0, -1, -1},
      {{}, 3, 0, -1, -1},
      // Items 0..2 show whole at the top, item 3 is cut.
      {even, -1, 0, 2, 0},
      {even, 0, 0, 2, 0},
      {even, 1, 0, 2, 0},
      {even, 2, 0, 5, 0},   // from the page's edge: three items of 30 fit in a page below it
      {even, 9, 0, 9, 0},   // the last item stays
      {even, 42, 0, 2, 0},  // a stale index counts as none
      // Scrolled to 150: items 5..7 show whole, item 8 is cut.
      {even, 5, 150, 7, 2},
      {even, 7, 150, 9, 5},
      {even, 3, 150, 7, 0},  // above the page: down to its edge, up a page from it
      {even, 9, 150, 9, 5},
      {even, 0, 150, 7, 0},
      // An item taller than the page: still one item on.
      {tall, 0, 0, 1, 0},
      {tall, 1, 30, 3, 0},
      {tall, 2, 200, 3, 1},
  };
  for (const Case& c : cases) {
    PagedList list(c.heights);
    list.model.MeasureRange(0, 1 << 30);  // as painted at every position before
    EXPECT_EQ(list.model.SelectionAfterPageDown(c.selected, c.pos, 100), c.down)
        << c.heights.size() << " items, " << c.selected << " at " << c.pos;
    EXPECT_EQ(list.model.SelectionAfterPageUp(c.selected, c.pos, 100), c.up)
        << c.heights.size() << " items, " << c.selected << " at " << c.pos;
  }
}

// Nothing is measured beforehand, unlike in the table above, yet the answers equal those for
// `even`: 2, then 5. The bound of 10 fails as soon as a key measures far beyond the pages it
// passes.
TEST(PageKeysTest, OnlyTheItemsOfThePagesPassedAreMeasured) {
  PagedList list(std::vector<int>(100000, 30));
  EXPECT_EQ(list.model.SelectionAfterPageDown(-1, 0, 100), 2);
  EXPECT_EQ(list.model.SelectionAfterPageDown(2, 0, 100), 5);
  EXPECT_LE(list.measured, 10);
}

TEST(ScrollRulesTest, StepsOf50AndDroppedAtTheEnds) {
  // The limit is content minus page plus one, 1000 - 300 + 1 = 701, and 0 when the content is
  // shorter than the page.
  EXPECT_EQ(ScrollLimit(1000, 300), 701);
  EXPECT_EQ(ScrollLimit(100, 300), 0);
  // `true` steps up. A step is cut at the end it meets, so 30 becomes 0 and 690 becomes 701;
  // nullopt means that the position is already there.
  EXPECT_EQ(ScrollStep(0, 701, true), std::nullopt);
  EXPECT_EQ(ScrollStep(30, 701, true), 0);
  EXPECT_EQ(ScrollStep(100, 701, true), 50);
  EXPECT_EQ(ScrollStep(100, 701, false), 150);
  EXPECT_EQ(ScrollStep(690, 701, false), 701);
  EXPECT_EQ(ScrollStep(701, 701, false), std::nullopt);
}

TEST(ScrollRulesTest, WheelMoves40WhateverTheDelta) {
  // Only the sign of the delta counts: a negative one adds 40, the others, zero included, subtract
  // 40, and the result is kept between 0 and the limit.
  EXPECT_EQ(WheelPosition(100, 701, -120), 140);
  EXPECT_EQ(WheelPosition(100, 701, -960), 140);
  EXPECT_EQ(WheelPosition(100, 701, 120), 60);
  EXPECT_EQ(WheelPosition(100, 701, 0), 60);
  EXPECT_EQ(WheelPosition(20, 701, 120), 0);
  EXPECT_EQ(WheelPosition(690, 701, -120), 701);
}

TEST(ScrollRulesTest, EnsureVisibleMovesOnlyWhenNeeded) {
  // Arguments are the item's top and height, then the scroll position and the page height. An item
  // above the page puts the position at its top; one ending at 310 under a page ending at 300
  // moves it to 310 - 200 = 110. An item that fills the page exactly moves nothing.
  EXPECT_EQ(EnsureVisiblePosition(50, 20, 100, 200), 50);
  EXPECT_EQ(EnsureVisiblePosition(290, 20, 100, 200), 110);
  EXPECT_EQ(EnsureVisiblePosition(100, 200, 100, 200), std::nullopt);
  EXPECT_EQ(EnsureVisiblePosition(150, 20, 100, 200), std::nullopt);
}

}  // namespace
}  // namespace stw
