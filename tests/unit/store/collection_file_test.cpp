/*
 * Checks that a collection saved to disk opens again as the same lists, using real files in a
 * temporary folder. The tests write a file with SaveCollectionFile or, for cut and empty images,
 * with WriteFileAtomically, then open it into a document. Comparing Contents shows whether the
 * open replaced that document's lists or left them alone.
 */
#include "store/collection_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store_test_support.h"

namespace stw {
namespace {

namespace fs = std::filesystem;
using testing::Contents;
using testing::FreshDoc;

class CollectionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("stw_collection_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that ended before TearDown can leave this folder behind, so it is cleared before use.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(CollectionFileTest, SavedFileHoldsTheImageAndOpensToTheSameLists) {
  CSTWDoc doc = FreshDoc();
  // 200000 characters is more than 65535, so this length cannot be stored in 16 bits.
  doc.InsertAtTop(0, std::string(200000, 'h'));
  for (int i = 0; i < 3000; ++i) doc.Append(0, "item " + std::to_string(i));
  doc.Append(1, "C:\\x.txt");
  doc.AddTextList("third");
  const std::string path = PathOf("clips.swk");
  ASSERT_EQ(SaveCollectionFile(doc, path), FileStatus::kOk);

  std::string bytes;
  ASSERT_EQ(ReadWholeFile(path, bytes), FileStatus::kOk);
  EXPECT_TRUE(bytes == doc.Serialize());

  CSTWDoc opened = FreshDoc();
  // Moves the selection off list 0, so the Current() check below proves that opening resets it.
  opened.SelectList(1);
  ASSERT_EQ(OpenCollectionFile(path, opened), FileStatus::kOk);
  EXPECT_EQ(Contents(opened), Contents(doc));
  EXPECT_EQ(opened.Current(), 0);
}

TEST_F(CollectionFileTest, DamagedFileThrowsAndLeavesTheCollection) {
  CSTWDoc doc = FreshDoc();
  doc.Append(0, "abc");
  const std::string image = doc.Serialize();
  ASSERT_EQ(WriteFileAtomically(PathOf("cut.swk"), image.substr(0, image.size() - 2)), FileStatus::kOk);
  CSTWDoc open = FreshDoc();
  open.Append(1, "kept");
  const auto before = Contents(open);
  EXPECT_THROW(OpenCollectionFile(PathOf("cut.swk"), open), ArchiveError);
  EXPECT_EQ(Contents(open), before);
}

TEST_F(CollectionFileTest, EmptyFileChangesNothingAndMissingFileCannotBeOpened) {
  ASSERT_EQ(WriteFileAtomically(PathOf("empty.swk"), ""), FileStatus::kOk);
  CSTWDoc open = FreshDoc();
  open.Append(0, "kept");
  const auto before = Contents(open);
  EXPECT_EQ(OpenCollectionFile(PathOf("empty.swk"), open), FileStatus::kOk);
  // Both opens come before the one comparison, so it covers the empty and the missing file.
  EXPECT_EQ(OpenCollectionFile(PathOf("missing.swk"), open), FileStatus::kCannotOpen);
  EXPECT_EQ(Contents(open), before);
}

}  // namespace
}  // namespace stw
