/*
 * Checks that dropped paths are appended to the selected list only when it takes files, with the
 * number taken as the result.
 */
#include "view/dropped_files.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(AppendDroppedPathsTest, FileListTakesThemAtItsEndInOrder) {
  CSTWDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.Append(1, "C:\\old.txt");
  // Cleared so that the final IsModified reflects the drop, not the setup.
  doc.SetModifiedFlag(false);
  doc.SelectList(1);
  // The path already listed is added again and counted.
  EXPECT_EQ(AppendDroppedPaths(doc, {"C:\\a", "C:\\b", "C:\\old.txt"}), 3);
  EXPECT_EQ(doc.List(1), (ClipList{"C:\\old.txt", "C:\\a", "C:\\b", "C:\\old.txt"}));
  EXPECT_TRUE(doc.IsModified());
}

TEST(AppendDroppedPathsTest, TextListTakesNothing) {
  CSTWDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(AppendDroppedPaths(doc, {"C:\\a"}), 0);
  EXPECT_TRUE(doc.List(0).empty());
  EXPECT_TRUE(doc.List(1).empty());
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
}  // namespace stw
