/*
 * Checks that KeptListItems stores list items, answers for them by index and reports changes to an
 * HtmlListChanges listener. ChangeLog is that listener here and turns each report into a string,
 * so a test can compare the reports and their order in one step. The log is built before the items
 * and so outlives them.
 */
#include "controls/kept_list_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

// Writes down every change reported to the list that shows the items.
class ChangeLog : public HtmlListChanges {
 public:
  std::vector<std::string> changes;
  void SetItemCount(int count) override { changes.push_back("count " + std::to_string(count)); }
  void ItemsInserted(int first, int count) override {
    changes.push_back("inserted " + std::to_string(first) + "+" + std::to_string(count));
  }
  void ItemRemoved(int index) override { changes.push_back("removed " + std::to_string(index)); }
  void ItemsSwapped(int a, int b) override { changes.push_back("swapped " + std::to_string(a) + std::to_string(b)); }
  void ItemChanged(int index) override { changes.push_back("changed " + std::to_string(index)); }
};

TEST(KeptListItemsTest, EachChangeIsReportedOnceInOrder) {
  ChangeLog log;
  KeptListItems items(log);
  EXPECT_EQ(items.Append("a"), 0);
  EXPECT_EQ(items.Append("b", 3, HLK_PATH, 40), 1);
  items.SetText(0, "A");
  EXPECT_TRUE(items.Remove(0));
  // One item is left, so index 1 is past the end; neither this call nor the SetText at 5 adds a
  // report.
  EXPECT_FALSE(items.Remove(1));
  items.SetText(5, "nowhere");
  items.Clear();
  EXPECT_EQ(log.changes, (std::vector<std::string>{"inserted 0+1", "inserted 1+1", "changed 0", "removed 0", "count 0"}));
  EXPECT_EQ(items.Count(), 0);
}

TEST(KeptListItemsTest, TheSourceAnswersWithWhatWasKept) {
  ChangeLog log;
  KeptListItems items(log);
  items.Append("plain");
  items.Append("<b>mark-up</b>", 7, HLK_HTML, 40);
  items.SetItemChecked(1, true);
  items.SetItemChecked(9, true);
  struct Case {
    int index;
    const char* text;
    int image, kind, height;
    bool checked;
  };
  // Indexes 2 and -1 have no item and get the defaults: empty text, HLK_TEXT, zeros and unchecked.
  for (const Case& c : {Case{0, "plain", 0, HLK_TEXT, 0, false}, Case{1, "<b>mark-up</b>", 7, HLK_HTML, 40, true},
                        Case{2, "", 0, HLK_TEXT, 0, false}, Case{-1, "", 0, HLK_TEXT, 0, false}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(items.ItemText(c.index), c.text);
    EXPECT_EQ(items.ItemImage(c.index), c.image);
    EXPECT_EQ(items.ItemKind(c.index), c.kind);
    EXPECT_EQ(items.ItemFixedHeight(c.index), c.height);
    EXPECT_EQ(items.ItemChecked(c.index), c.checked);
  }
  EXPECT_TRUE(items.ItemMarks(0).empty());
}

TEST(KeptListItemsTest, APictureIsItsBytesAndAFormattedTextSaysSo) {
  ChangeLog log;
  KeptListItems items(log);
  // The length is given because the bytes end in zeros, at which a string built from the bare
  // literal would stop.
  const std::string png("\x89PNG\r\n\x1a\n\0\0", 10);
  items.Append(png, 0, HLK_PICTURE);
  items.Append("rich");
  items.SetFormatted(1, true);
  // There is no item 7, so this leaves no entry in the log.
  items.SetFormatted(7, true);
  EXPECT_EQ(items.ItemKind(0), HLK_PICTURE);
  EXPECT_EQ(items.ItemPicture(0), png);
  EXPECT_FALSE(items.ItemFormatted(0));
  EXPECT_TRUE(items.ItemFormatted(1));
  EXPECT_FALSE(items.ItemFormatted(7));
  EXPECT_EQ(log.changes, (std::vector<std::string>{"inserted 0+1", "inserted 1+1", "changed 1"}));
}

}  // namespace
}  // namespace stw
