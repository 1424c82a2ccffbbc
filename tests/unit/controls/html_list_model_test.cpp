#include "controls/html_list_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace stw {
namespace {

// Heights from the text's length, counting each measurement.
struct CountingMeasure {
  std::map<std::string, int> calls;
  int width = 100;
  int operator()(const std::string& text, int kind, int image) {
    ++calls[text];
    return 10 + static_cast<int>(text.size()) * 1000 / width + kind + image;
  }
};

class HtmlListModelTest : public testing::Test {
 protected:
  CountingMeasure measure;
  HtmlListModel model{[this](const std::string& t, int k, int i) { return measure(t, k, i); }};
};

TEST_F(HtmlListModelTest, InsertMeasuresOrKeepsAFixedHeightAndStacksItems) {
  EXPECT_EQ(model.Insert("ab", 0, HLK_TEXT, 0), 0);
  EXPECT_EQ(model.Insert("fixed", 0, HLK_TEXT, 7), 1);
  EXPECT_EQ(model.Insert("abcd", 1, HLK_HTML, 0), 2);
  EXPECT_EQ(model.Find(0)->nHeight, 10 + 20 + 2);
  EXPECT_EQ(model.Find(1)->nHeight, 7);
  EXPECT_TRUE(model.Find(1)->bFixedHeight);
  EXPECT_EQ(model.Find(2)->nHeight, 10 + 40 + 1 + 1);
  EXPECT_EQ(model.Top(2), 32 + 7);
  EXPECT_EQ(model.TotalHeight(), 32 + 7 + 52);
  EXPECT_EQ(model.Find(3), nullptr);
  EXPECT_EQ(model.Find(-1), nullptr);
}

TEST_F(HtmlListModelTest, RefillWithTheSameTextsMeasuresOnlyTheNewOne) {
  for (int i = 0; i < 100; ++i) model.Insert("text " + std::to_string(i), 0, HLK_TEXT, 0);
  int total = model.TotalHeight();
  model.DeleteAll();
  model.Insert("new", 0, HLK_TEXT, 0);
  for (int i = 0; i < 100; ++i) model.Insert("text " + std::to_string(i), 0, HLK_TEXT, 0);
  EXPECT_EQ(model.Count(), 101);
  EXPECT_EQ(model.TotalHeight(), total + model.Find(0)->nHeight);
  EXPECT_EQ(measure.calls["text 5"], 1);
  EXPECT_EQ(measure.calls["new"], 1);
  EXPECT_EQ(model.Top(1), model.Find(0)->nHeight);
}

TEST_F(HtmlListModelTest, CacheTellsKindsAndImagesApartAndForgetsOnRequest) {
  model.Insert("same", 0, HLK_TEXT, 0);
  model.Insert("same", 0, HLK_HTML, 0);
  model.Insert("same", 3, HLK_TEXT, 0);
  model.Insert("same", 0, HLK_TEXT, 0);
  EXPECT_EQ(measure.calls["same"], 3);
  EXPECT_NE(model.Find(0)->nHeight, model.Find(1)->nHeight);
  EXPECT_NE(model.Find(0)->nHeight, model.Find(2)->nHeight);

  measure.width = 50;  // a new width: every height is measured again
  model.ForgetMeasurements();
  model.Recalc();
  EXPECT_EQ(measure.calls["same"], 6);
  EXPECT_EQ(model.Find(3)->nHeight, 10 + 80 + 2);
  EXPECT_EQ(model.TotalHeight(), model.Top(3) + model.Find(3)->nHeight);
}

TEST_F(HtmlListModelTest, HeightsAreKeptPerWidthSoAWidthComingBackMeasuresNothing) {
  model.SetWidth(100);
  model.Insert("abc", 0, HLK_TEXT, 0);
  measure.width = 50;  // a scroll bar came: narrower
  model.SetWidth(50);
  model.Recalc();
  EXPECT_EQ(model.Find(0)->nHeight, 10 + 60 + 2);
  measure.width = 100;  // and went again
  model.SetWidth(100);
  model.Recalc();
  EXPECT_EQ(model.Find(0)->nHeight, 10 + 30 + 2);
  EXPECT_EQ(measure.calls["abc"], 2);
  model.DeleteAll();  // the other width's heights go
  EXPECT_EQ(model.CachedHeights(), 1u);
}

TEST_F(HtmlListModelTest, RefillDropsHeightsOfTextsThatLeftTheList) {
  model.Insert("gone", 0, HLK_TEXT, 0);
  model.DeleteAll();
  model.Insert("kept", 0, HLK_TEXT, 0);
  model.DeleteAll();  // "gone" was not in the list any more
  EXPECT_EQ(model.CachedHeights(), 1u);
  model.Insert("kept", 0, HLK_TEXT, 0);
  EXPECT_EQ(measure.calls["kept"], 1);
}

TEST_F(HtmlListModelTest, DeleteRenumbersAndMovesTheFollowingItemsUp) {
  for (const char* text : {"a", "bb", "ccc", "dddd"}) model.Insert(text, 0, HLK_TEXT, 0);
  EXPECT_FALSE(model.Delete(4));
  EXPECT_FALSE(model.Delete(-1));
  EXPECT_TRUE(model.Delete(1));
  ASSERT_EQ(model.Count(), 3);
  EXPECT_EQ(model.Find(1)->text(), "ccc");
  EXPECT_EQ(model.Find(1)->nIndex, 1);
  EXPECT_EQ(model.Find(2)->nIndex, 2);
  EXPECT_EQ(model.Top(2), model.Find(0)->nHeight + model.Find(1)->nHeight);
  EXPECT_EQ(model.TotalHeight(), model.Top(2) + model.Find(2)->nHeight);
}

TEST_F(HtmlListModelTest, SetTextWithoutRecalcKeepsTheHeight) {
  model.Insert("a", 0, HLK_TEXT, 0);
  model.Insert("b", 0, HLK_TEXT, 9);
  int height = model.Find(0)->nHeight;
  ASSERT_TRUE(model.SetText(0, "a much longer text", false));
  EXPECT_EQ(model.Find(0)->nHeight, height);
  ASSERT_TRUE(model.SetText(1, "a much longer text", true));  // recalc also unfixes the height
  EXPECT_FALSE(model.Find(1)->bFixedHeight);
  EXPECT_EQ(model.Find(1)->nHeight, 10 + 180 + 2);
  EXPECT_EQ(model.Find(0)->nHeight, 10 + 180 + 2);
  EXPECT_FALSE(model.SetText(2, "x", true));
}

TEST_F(HtmlListModelTest, OffsetsFindItemsWithoutWalkingTheList) {
  model.Insert("x", 0, 0, 10);  // [0, 10)
  model.Insert("y", 0, 99, 0);  // unknown kind: measured by the control; here 10 + 10 + 99
  model.Insert("z", 0, 0, 5);
  int zero = model.Insert("zero-height", 0, HLK_TEXT, 0);
  model.Find(zero);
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
  HtmlListModel model([](const std::string&, int, int) { return 0; });
  model.Insert("a", 0, HLK_TEXT, 10);
  model.Insert("b", 0, HLK_TEXT, 0);
  model.Insert("c", 0, HLK_TEXT, 10);
  EXPECT_EQ(model.ItemAt(9), 0);
  EXPECT_EQ(model.ItemAt(10), 2);
}

TEST(SelectionKeysTest, UpAndDownFollowTheRules) {
  struct Case {
    int selected, count, up, down;
  };
  for (const Case& c : {Case{-1, 0, 0, -1}, Case{-1, 5, 0, 4}, Case{0, 5, 0, 1}, Case{3, 5, 2, 4}, Case{4, 5, 3, 4},
                        Case{9, 5, 0, 4}}) {
    EXPECT_EQ(SelectionAfterUp(c.selected, c.count), c.up) << c.selected << "/" << c.count;
    EXPECT_EQ(SelectionAfterDown(c.selected, c.count), c.down) << c.selected << "/" << c.count;
  }
}

TEST(ScrollRulesTest, StepsOf50AndDroppedAtTheEnds) {
  EXPECT_EQ(ScrollLimit(1000, 300), 701);
  EXPECT_EQ(ScrollLimit(100, 300), 0);
  EXPECT_EQ(ScrollStep(0, 701, true), std::nullopt);
  EXPECT_EQ(ScrollStep(30, 701, true), 0);
  EXPECT_EQ(ScrollStep(100, 701, true), 50);
  EXPECT_EQ(ScrollStep(100, 701, false), 150);
  EXPECT_EQ(ScrollStep(690, 701, false), 701);
  EXPECT_EQ(ScrollStep(701, 701, false), std::nullopt);
}

TEST(ScrollRulesTest, WheelMoves40WhateverTheDelta) {
  EXPECT_EQ(WheelPosition(100, 701, -120), 140);
  EXPECT_EQ(WheelPosition(100, 701, -960), 140);
  EXPECT_EQ(WheelPosition(100, 701, 120), 60);
  EXPECT_EQ(WheelPosition(100, 701, 0), 60);
  EXPECT_EQ(WheelPosition(20, 701, 120), 0);
  EXPECT_EQ(WheelPosition(690, 701, -120), 701);
}

TEST(ScrollRulesTest, EnsureVisibleMovesOnlyWhenNeeded) {
  EXPECT_EQ(EnsureVisiblePosition(50, 20, 100, 200), 50);
  EXPECT_EQ(EnsureVisiblePosition(290, 20, 100, 200), 110);
  EXPECT_EQ(EnsureVisiblePosition(100, 200, 100, 200), std::nullopt);
  EXPECT_EQ(EnsureVisiblePosition(150, 20, 100, 200), std::nullopt);
}

}  // namespace
}  // namespace stw
