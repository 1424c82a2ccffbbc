/*
 * Checks the state a document keeps beside its content: its path, the title taken from it, the
 * modified flag and the kept-elsewhere mark. The mark holds the flag down until a path is set or a
 * new document begins. Index checking with CheckedAt is tested here too.
 */
#include "framework/document.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/invalid_argument.h"

namespace stw {
namespace {

// Reads and writes nothing and reports success, so the tests see only what the base class does.
class PlainDocument : public Document {
 public:
  FileStatus ReadFromFile(const std::string&) override { return FileStatus::kOk; }
  FileStatus WriteToFile(const std::string&) const override { return FileStatus::kOk; }
};

TEST(DocumentTest, TitleFollowsThePathAndNewDocumentResetsIt) {
  PlainDocument doc;
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  doc.SetPathName("C:\\Users\\me\\clips.swk");
  EXPECT_EQ(doc.GetTitle(), "clips.swk");
  // Both kinds of slash end a folder name.
  doc.SetPathName("/home/me/other.swk");
  EXPECT_EQ(doc.GetTitle(), "other.swk");
  doc.SetModifiedFlag();
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  EXPECT_EQ(doc.GetPathName(), "");
  EXPECT_FALSE(doc.IsModified());
}

TEST(DocumentTest, ADocumentKeptElsewhereIsNeverModifiedUntilItHasAFileOrStartsAfresh) {
  PlainDocument doc;
  doc.SetPathName("C:\\Sync\\Work clips");
  doc.SetModifiedFlag();
  // Marking clears a flag that was already set, as well as holding back later ones.
  doc.SetKeptElsewhere();
  EXPECT_FALSE(doc.IsModified());
  doc.SetModifiedFlag();
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.IsKeptElsewhere());

  doc.SetPathName("C:\\clips.swk");
  EXPECT_FALSE(doc.IsKeptElsewhere());
  doc.SetModifiedFlag();
  EXPECT_TRUE(doc.IsModified());

  doc.SetKeptElsewhere();
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_FALSE(doc.IsKeptElsewhere());
  doc.SetModifiedFlag();
  EXPECT_TRUE(doc.IsModified());
}

TEST(CheckedAtTest, IndexesOutsideTheArrayThrow) {
  std::vector<int> values{10, 20};
  EXPECT_EQ(CheckedAt(values, 1), 20);
  EXPECT_THROW(CheckedAt(values, 2), InvalidArgumentError);
  EXPECT_THROW(CheckedAt(values, -1), InvalidArgumentError);
  EXPECT_STREQ(InvalidArgumentError().what(), "Encountered an improper argument.");
}

}  // namespace
}  // namespace stw
