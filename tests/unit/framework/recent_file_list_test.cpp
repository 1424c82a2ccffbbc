#include "framework/recent_file_list.h"

#include <gtest/gtest.h>

#include "base/utf8.h"

namespace stw {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFileListTest, NewestFirstEachOnceAndCutToCapacity) {
  RecentFileList list(3);
  list.Add("C:\\a.swk");
  list.Add("C:\\b.swk");
  list.Add("C:\\c.swk");
  EXPECT_EQ(list.Paths(), (Paths{"C:\\c.swk", "C:\\b.swk", "C:\\a.swk"}));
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string shortened = AbbreviatePath(c.path, 30);
    EXPECT_EQ(shortened, c.expected);
    EXPECT_LE(shortened.size(), 30u);
  }
}

// Lengths are characters, not bytes: a path in any script is kept or cut
// the same way as a Latin one, and never inside a character.
TEST(AbbreviatePathTest, PathsInEveryScriptAreMeasuredAndCutByCharacter) {
  const std::string twenty_nine_a(29, 'a');
  struct Case {
    std::string path;
    std::string expected;
  } cases[] = {
      // 30 characters, 51 bytes: whole.
      {"C:\\\u03A3\u03C5\u03BB\u03BB\u03BF\u03B3\u03AE"
       "\\\u03AD\u03C1\u03B3\u03B1\\\u03C3\u03B7\u03BC\u03B5\u03B9\u03CE\u03C3\u03B5\u03B9\u03C2.swk",
       "C:\\\u03A3\u03C5\u03BB\u03BB\u03BF\u03B3\u03AE"
       "\\\u03AD\u03C1\u03B3\u03B1\\\u03C3\u03B7\u03BC\u03B5\u03B9\u03CE\u03C3\u03B5\u03B9\u03C2.swk"},
      // The last folder fits by characters (27), not by bytes (42).
      {"C:\\\u041F\u043E\u043B\u044C\u0437\u043E\u0432\u0430\u0442\u0435\u043B\u0438\\"
       "\u0414\u043E\u043A\u0443\u043C\u0435\u043D\u0442\u044B\\"
       "\u041A\u043E\u043B\u043B\u0435\u043A\u0446\u0438\u0438\\\u0440\u0430\u0431\u043E\u0442\u0430.swk",
       "C:\\...\\\u041A\u043E\u043B\u043B\u0435\u043A\u0446\u0438\u0438\\\u0440\u0430\u0431\u043E\u0442\u0430.swk"},
      // A long Japanese name: its first 30 characters, each whole.
      {"C:\\\u30D5\u30A9\u30EB\u30C0\\" + std::string(12, 'x') +
           "\u65E5\u672C\u8A9E\u306E\u30AF\u30EA\u30C3\u30D7\u4E00\u89A7\u3067\u3059\u306D\u3001\u3068\u3066"
           "\u3082\u9577\u3044.swk",
       std::string(12, 'x') +
           "\u65E5\u672C\u8A9E\u306E\u30AF\u30EA\u30C3\u30D7\u4E00\u89A7\u3067\u3059\u306D\u3001\u3068\u3066"
           "\u3082\u9577"},
      // An emoji (a surrogate pair in UTF-16) as the 30th character stays whole.
      {"C:\\f\\" + twenty_nine_a + "\U0001F600bc.swk", twenty_nine_a + "\U0001F600"},
      // A lone surrogate travels as one three-byte character and is cut whole too.
      {"C:\\f\\" + twenty_nine_a + "\xED\xA0\xBD" + "bc.swk", twenty_nine_a + "\xED\xA0\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string shortened = AbbreviatePath(c.path, 30);
    EXPECT_EQ(shortened, c.expected);
    EXPECT_LE(CharacterCount(shortened), 30u);
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(shortened)), shortened);  // no character cut in two
  }
}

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
