/*
 * Checks how a newline-separated document template string is split into fields, and how those
 * fields become the file dialog's filter: pairs of label and pattern, each part ended by a null
 * character.
 */
#include "framework/doc_template_string.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(DocTemplateStringTest, FieldsOfTheCollectionTemplate) {
  const DocTemplateString s =
      ParseDocTemplateString("Stashwick\n\nStashwick\nSWK Files (*.swk)\n.swk\nSWK.Document\nSWK Document");
  EXPECT_EQ(s.window_title, "Stashwick");
  EXPECT_EQ(s.doc_name, "");
  EXPECT_EQ(s.new_file_name, "Stashwick");
  EXPECT_EQ(s.filter_name, "SWK Files (*.swk)");
  EXPECT_EQ(s.filter_ext, ".swk");
  EXPECT_EQ(s.file_type_id, "SWK.Document");
  EXPECT_EQ(s.file_type_name, "SWK Document");
  // The length is given because the text holds nulls, at which a plain literal would end: 18 + 6 +
  // 16 + 4 = 44.
  EXPECT_EQ(FileDialogFilter(s), std::string("SWK Files (*.swk)\0*.swk\0All Files (*.*)\0*.*\0", 44));
}

TEST(DocTemplateStringTest, MissingFieldsAreEmptyAndTheFilterFallsBackToAllFiles) {
  const DocTemplateString s = ParseDocTemplateString("Title");
  EXPECT_EQ(s.window_title, "Title");
  EXPECT_EQ(s.file_type_name, "");
  EXPECT_EQ(FileDialogFilter(s), std::string("All Files (*.*)\0*.*\0", 20));
}

TEST(DocTemplateStringTest, TheOpenFilterAlsoShowsAnotherKindInTheDocumentsEntryAndOnItsOwn) {
  const DocTemplateString s =
      ParseDocTemplateString("Stashwick\n\nStashwick\nSWK Files (*.swk)\n.swk\nSWK.Document\nSWK Document");
  // A label and its pattern with one null between and none at the end: 18 + 1 + 7 = 26.
  const std::string also("Shared Collections\0index.x", 26);
  const std::string expected("SWK Files (*.swk)\0*.swk;index.x\0Shared Collections\0index.x\0All Files (*.*)\0*.*\0",
                             79);
  EXPECT_EQ(FileDialogFilter(s, also), expected);
}

}  // namespace
}  // namespace stw
