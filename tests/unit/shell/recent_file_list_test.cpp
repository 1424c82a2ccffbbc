/*
 * Checks a capped list of recently used paths, newest first, and the text that shows such paths in
 * a menu. Paths differing only in letter case or slash direction count as one entry.
 */
#include "framework/recent_file_list.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFileListTest, NewestFirstEachOnceAndCutToCapacity) {
  RecentFileList list(3);
  list.Add("C:\\a.swk");
  list.Add("C:\\b.swk");
  list.Add("C:\\c.swk");
  EXPECT_EQ(list.Paths(), (Paths{"C:\\c.swk", "C:\\b.swk", "C:\\a.swk"}));
  // The entry takes the new spelling, and the list stays at three.
  list.Add("c:/A.SWK");  // the same file spelt differently moves to the top
  EXPECT_EQ(list.Paths(), (Paths{"c:/A.SWK", "C:\\c.swk", "C:\\b.swk"}));
  list.Add("C:\\d.swk");
  EXPECT_EQ(list.Paths(), (Paths{"C:\\d.swk", "c:/A.SWK", "C:\\c.swk"}));
  list.Add("");
  EXPECT_EQ(list.Paths().size(), 3u);
}

TEST(RecentFileListTest, RemoveDropsTheEntryHoweverItIsSpelt) {
  RecentFileList list(4);
  list.Assign({"C:\\a.swk", "C:\\gone.swk", "C:\\b.swk"});
  list.Remove("c:/GONE.swk");
  EXPECT_EQ(list.Paths(), (Paths{"C:\\a.swk", "C:\\b.swk"}));
  list.Remove("C:\\never.swk");
  EXPECT_EQ(list.Paths().size(), 2u);
}

TEST(RecentFileListTest, AssignSkipsGapsAndKeepsCapacity) {
  RecentFileList list(2);
  // Empty strings use up no capacity, so x and y fill both places and z is dropped. The given
  // order is kept.
  list.Assign({"", "C:\\x.swk", "", "C:\\y.swk", "C:\\z.swk"});
  EXPECT_EQ(list.Paths(), (Paths{"C:\\x.swk", "C:\\y.swk"}));
}

TEST(AbbreviatePathTest, ShortPathsStayWholeLongOnesKeepRootAndLastFolders) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"C:\\clips\\work.swk", "C:\\clips\\work.swk"},
      {"C:\\Users\\somebody\\Documents\\clips\\work.swk", "C:\\...\\clips\\work.swk"},
      {"C:\\Users\\somebody\\Documents\\mine\\a.swk", "C:\\...\\Documents\\mine\\a.swk"},
      {"\\\\server\\share\\very\\deep\\folder\\x.swk", "\\\\server\\share\\...\\x.swk"},
      {"C:\\folder\\a-file-name-much-longer-than-thirty.swk", "a-file-name-much-longer-than-t"},
      {"C:\\folder\\a-name-of-twenty-eight-c.swk", "a-name-of-twenty-eight-c.swk"},
  };
  // As many last folders stay as fit in 30 characters. Keeping "clips" gives 21, and "Documents\"
  // would make 31, so it goes. When even root, dots and file name are too long, the name stands
  // alone, cut at 30 if need be.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string shortened = AbbreviatePath(c.path, 30);
    EXPECT_EQ(shortened, c.expected);
    EXPECT_LE(shortened.size(), 30u);
  }
}

// The index counts from 0 and the label from 1. A single & marks the shortcut key in a Windows
// menu, so one in a path is doubled to show as itself. The tenth entry takes key 0, hence "1&0".
TEST(RecentFileMenuTextTest, NumbersWithMnemonicAndAmpersandsDoubled) {
  EXPECT_EQ(RecentFileMenuText(0, "C:\\a&b.swk"), "&1 C:\\a&&b.swk");
  EXPECT_EQ(RecentFileMenuText(8, "x"), "&9 x");
  EXPECT_EQ(RecentFileMenuText(9, "x"), "1&0 x");
  // 11 to 16 would reuse the keys of 1 to 6: they get none.
  EXPECT_EQ(RecentFileMenuText(10, "x"), "11 x");
  EXPECT_EQ(RecentFileMenuText(15, "x&y"), "16 x&&y");
}

}  // namespace
}  // namespace stw
