#include "view/view_texts.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(NewListNameTest, NumbersWithTheDegreeSign) {
  EXPECT_EQ(NewListName(kTextList, 3), "Texts N\u00B0:3");
  EXPECT_EQ(NewListName(kFileList, 4), "Fichiers N\u00B0:4");
  EXPECT_EQ(NewListName(kFileList, 12), "Fichiers N\u00B0:12");
  EXPECT_EQ(NewListName(kPictureList, 5), "Pictures N\u00B0:5");
  EXPECT_EQ(NewListName(kTextList, 3).size(), 11u);  // two UTF-8 bytes for the sign
}

TEST(ShownItemTextTest, CutsAfter300Characters) {
  const std::string exact(300, 'a');
  EXPECT_EQ(ShownItemText(exact), exact);
  const std::string longer = std::string(300, 'b') + "c";
  EXPECT_EQ(ShownItemText(longer), std::string(300, 'b') + " ...");
  EXPECT_EQ(ShownItemText(""), "");
  // 300 kept characters plus the 4 bytes of the " ..." mark.
  EXPECT_EQ(ShownItemText(std::string(10000, 'x')).size(), 304u);
}

TEST(ShownItemTextTest, CountsCharactersNotBytesAndNeverSplitsOne) {
  std::string greek;
  for (int i = 0; i < 300; ++i) greek += "\u03A9";
  EXPECT_EQ(ShownItemText(greek), greek);
  EXPECT_EQ(ShownItemText(greek + "\U0001F600"), greek + " ...");
  std::string emoji;
  for (int i = 0; i < 301; ++i) emoji += "\U0001F600";
  // An emoji takes 4 bytes here, so the 300 kept ones are 1200 bytes; the 301st causes the cut.
  EXPECT_EQ(ShownItemText(emoji), emoji.substr(0, 1200) + " ...");
}

// A paste that reached its target, or had nothing to paste, says nothing;
// every other says why, each its own words, and where the item is.
TEST(PasteNoticeTest, EveryPasteThatMissedItsTargetSaysWhy) {
  EXPECT_TRUE(PasteNotice(PasteOutcome::kPasted).empty());
  EXPECT_TRUE(PasteNotice(PasteOutcome::kNothing).empty());
  const std::string not_written(PasteNotice(PasteOutcome::kNotWritten));
  const std::string no_target(PasteNotice(PasteOutcome::kNoTarget));
  const std::string not_in_front(PasteNotice(PasteOutcome::kTargetNotInFront));
  EXPECT_NE(not_written.find("nothing was pasted"), std::string::npos);
  for (const std::string& kept : {no_target, not_in_front}) {
    EXPECT_EQ(kept.rfind("The item is on the clipboard", 0), 0u) << kept;
  }
  EXPECT_NE(no_target, not_in_front);
  EXPECT_NE(not_in_front.find("did not come to the front"), std::string::npos);
  EXPECT_NE(PasteNotice(PasteOutcome::kPictureNotTaken).find("did not take the picture"), std::string::npos);
}

}  // namespace
}  // namespace stw
