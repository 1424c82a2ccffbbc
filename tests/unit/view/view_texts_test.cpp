#include "view/view_texts.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(NewListNameTest, NumbersWithTheDegreeSignByte) {
  EXPECT_EQ(NewListName(kTextList, 3), "Texts N\xB0:3");
  EXPECT_EQ(NewListName(kFileList, 4), "Fichiers N\xB0:4");
  EXPECT_EQ(NewListName(kFileList, 12), "Fichiers N\xB0:12");
  EXPECT_EQ(NewListName(kTextList, 3).size(), 10u);  // one byte for the sign
}

TEST(ShownItemTextTest, CutsAfter300Characters) {
  const std::string exact(300, 'a');
  EXPECT_EQ(ShownItemText(exact), exact);
  const std::string longer = std::string(300, 'b') + "c";
  EXPECT_EQ(ShownItemText(longer), std::string(300, 'b') + " ...");
  EXPECT_EQ(ShownItemText(""), "");
  EXPECT_EQ(ShownItemText(std::string(10000, 'x')).size(), 304u);
}

}  // namespace
}  // namespace stw
