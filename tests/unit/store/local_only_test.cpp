// Items marked local-only: the mark follows its item and survives save and
// open; a collection without marks is stored byte for byte as before.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/invalid_argument.h"
#include "store/collection_codec.h"
#include "store_test_support.h"

namespace stw {
namespace {

using testing::Bytes;
using testing::Contents;
using ::testing::ElementsAre;
using testing::Extension;
using testing::FreshDoc;
using ::testing::IsEmpty;
using testing::kExtensionStart;
using testing::Section;
using testing::U32;

// 0x0F is 15, the length of each of the two names. A test appends the items of list 0 and then of
// list 1 to this.
const std::string kFreshHeader =
    Bytes({0x02, 0, 0, 0, 0x02, 0, 0, 1, 0x02, 0, 0x0F}) + "Texts Clipboard" + Bytes({0x0F}) + "Files Clipboard";
// The section of local-only marks: their count, then each one's list and item.
std::string Marks(std::initializer_list<std::pair<int, int>> positions) {
  // The content takes 4 bytes for the count and 8 for each mark, so a single mark {0, 1} gives the
  // numbers 1, 0, 1 in 12 bytes. The casts let a test write a negative position: -1 is stored as
  // 0xFFFFFFFF.
  std::string content = U32(static_cast<std::uint32_t>(positions.size()));
  for (const auto& [list, item] : positions)
    content += U32(static_cast<std::uint32_t>(list)) + U32(static_cast<std::uint32_t>(item));
  return Section("LOCL", content);
}

// Texts "a" (top) to "d" in list 0, files "p", "q" in list 1.
CSTWDoc Filled() {
  CSTWDoc doc = FreshDoc();
  // Each insert goes to the top, so the texts are put in backwards to end as "a" at 0, "b" at 1,
  // "c" at 2 and "d" at 3.
  for (const char* text : {"d", "c", "b", "a"}) doc.InsertAtTop(0, text);
  doc.InsertAtTop(1, "q");
  doc.InsertAtTop(1, "p");
  return doc;
}

TEST(LocalOnlyTest, TheMarkFollowsItsItemThroughEveryChange) {
  // The changes are lambdas without captures, which convert to plain function pointers; each gets
  // its document as the argument.
  struct Case {
    const char* what;
    void (*change)(CSTWDoc&);
    std::vector<ItemPosition> expected;
  };
  // Marked: "b" (0, 1) and "p" (1, 0).
  const Case cases[] = {
      {"insert at top", [](CSTWDoc& d) { d.InsertAtTop(0, "new"); }, {{0, 2}, {1, 0}}},
      {"append", [](CSTWDoc& d) { d.Append(0, "new"); }, {{0, 1}, {1, 0}}},
      {"remove above", [](CSTWDoc& d) { d.RemoveItem(0, 0); }, {{0, 0}, {1, 0}}},
      {"remove the item", [](CSTWDoc& d) { d.RemoveItem(0, 1); }, {{1, 0}}},
      {"remove below", [](CSTWDoc& d) { d.RemoveItem(0, 3); }, {{0, 1}, {1, 0}}},
      {"swap", [](CSTWDoc& d) { d.SwapItems(0, 1, 2); }, {{0, 2}, {1, 0}}},
      {"replace keeps it", [](CSTWDoc& d) { d.ReplaceItem(0, 1, "edited"); }, {{0, 1}, {1, 0}}},
      {"clear the list", [](CSTWDoc& d) { d.ClearList(0); }, {{1, 0}}},
      {"clear all", [](CSTWDoc& d) { d.ClearAllLists(); }, {}},
      {"add a list", [](CSTWDoc& d) { d.AddTextList("x"); }, {{0, 1}, {1, 0}}},
      {"rename", [](CSTWDoc& d) { d.RenameList(0, "x"); }, {{0, 1}, {1, 0}}},
      {"new collection", [](CSTWDoc& d) { d.OnNewDocument(); }, {}},
  };
  for (const Case& c : cases) {
    // Every case starts from a new document, so the positions expected do not depend on the cases
    // before it.
    CSTWDoc doc = Filled();
    doc.MarkLocalOnly(0, 1);
    doc.MarkLocalOnly(1, 0);
    c.change(doc);
    // Compares positions after the change. Inserting at the top moves "b" from 1 to 2 and its mark
    // with it; swapping 1 and 2 does the same, while removing "b" itself drops the mark and leaves
    // only that of "p".
    EXPECT_EQ(doc.LocalOnlyItems(), c.expected) << c.what;
  }
}

TEST(LocalOnlyTest, MarkingTwiceKeepsOneMarkAndAnItemOutsideIsRefused) {
  CSTWDoc doc = Filled();
  // The inserts in Filled() set the flag; cleared here, it can only be set again by the marking.
  doc.SetModifiedFlag(false);
  doc.MarkLocalOnly(0, 2);
  doc.MarkLocalOnly(0, 2);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_THAT(doc.LocalOnlyItems(), ElementsAre(ItemPosition{0, 2}));
  EXPECT_TRUE(doc.IsLocalOnly(0, 2));
  EXPECT_FALSE(doc.IsLocalOnly(0, 1));
  // List 0 holds items 0 to 3 and the lists are 0 and 1, so item 4 and list 2 are the first
  // positions outside.
  EXPECT_THROW(doc.MarkLocalOnly(0, 4), InvalidArgumentError);
  EXPECT_THROW(doc.MarkLocalOnly(2, 0), InvalidArgumentError);
}

TEST(LocalOnlyTest, ACollectionWithoutMarksIsStoredAsBefore) {
  CSTWDoc doc = FreshDoc();
  doc.InsertAtTop(0, "x");
  // After the header come one item of length 1 and the zero count of the empty second list, and
  // then the image ends: without marks not even an empty extension is written.
  EXPECT_EQ(doc.Serialize(), kFreshHeader + Bytes({1, 0, 1}) + "x" + Bytes({0, 0}));
}

TEST(LocalOnlyTest, MarksAreStoredAfterTheLastListAndReadBack) {
  CSTWDoc doc = FreshDoc();
  doc.InsertAtTop(0, "x");
  doc.InsertAtTop(0, "y");
  // "y" was inserted above "x", so the mark belongs to "x".
  doc.MarkLocalOnly(0, 1);
  const std::string plain = kFreshHeader + Bytes({2, 0, 1}) + "y" + Bytes({1}) + "x" + Bytes({0, 0});
  const std::string image = doc.Serialize();
  EXPECT_EQ(image, plain + Extension(Marks({{0, 1}})));

  CSTWDoc read = FreshDoc();
  read.Deserialize(image);
  EXPECT_EQ(Contents(read), Contents(doc));
  EXPECT_THAT(read.LocalOnlyItems(), ElementsAre(ItemPosition{0, 1}));

  // Opening a file without marks drops the marks of what was open.
  read.Deserialize(plain);
  // `read` still held the mark from the first image, so this shows that opening replaces the marks
  // rather than adding to them.
  EXPECT_THAT(read.LocalOnlyItems(), IsEmpty());
}

TEST(LocalOnlyTest, OnlyMarksOfItemsReadAreKeptAndAnotherWritersTailIsIgnored) {
  // Only position {0, 0} exists in these lists: list 0 has the one item "x" and list 1 is empty.
  const std::string lists = kFreshHeader + Bytes({1, 0, 1}) + "x" + Bytes({0, 0});
  struct Case {
    const char* what;
    std::string tail;
    std::vector<ItemPosition> expected;
  };
  // A position that names no item is dropped by itself and the good ones beside it are kept. Of
  // {0, 0}, {5, 0}, {0, 1} and {1, 0} the first remains: there is no list 5, no second item in
  // list 0 and no item in list 1.
  const Case cases[] = {
      {"nothing", "", {}},
      {"bytes of another kind", "unrelated trailing bytes", {}},
      {"the magic cut short", kExtensionStart.substr(0, 5), {}},
      {"no marks", Extension(Marks({})), {}},
      {"a position outside the lists", Extension(Marks({{0, 0}, {5, 0}, {0, 1}, {1, 0}})), {{0, 0}}},
      {"a repeat", Extension(Marks({{0, 0}, {0, 0}})), {{0, 0}}},
      {"a negative position", Extension(Marks({{-1, 0}, {0, -1}})), {}},
      {"two sections", Extension(Marks({}) + Marks({{0, 0}})), {{0, 0}}},
  };
  for (const Case& c : cases) {
    CSTWDoc doc = FreshDoc();
    doc.Deserialize(lists + c.tail);
    EXPECT_EQ(doc.LocalOnlyItems(), c.expected) << c.what;
    // Whatever the tail holds, the lists in front of it must still be read.
    EXPECT_EQ(doc.Item(0, 0), "x") << c.what;
  }
}

TEST(LocalOnlyTest, MarksReadBackInListAndItemOrder) {
  CSTWDoc doc = Filled();
  // Marked out of order on purpose; after saving and opening, the positions come sorted by list
  // and then by item.
  doc.MarkLocalOnly(1, 1);
  doc.MarkLocalOnly(0, 3);
  doc.MarkLocalOnly(0, 0);
  CSTWDoc read = FreshDoc();
  read.Deserialize(doc.Serialize());
  EXPECT_THAT(read.LocalOnlyItems(), ElementsAre(ItemPosition{0, 0}, ItemPosition{0, 3}, ItemPosition{1, 1}));
}

TEST(LocalOnlyTest, AMarkFollowsItsListWhenTheRepairPutsListsInFront) {
  // One file list holding "f", marked; the repair puts a text list before it.
  const std::string image =
      Bytes({1, 0, 0, 0, 1, 0, 1, 1, 0, 1}) + "F" + Bytes({1, 0, 1}) + "f" + Extension(Marks({{0, 0}}));
  CSTWDoc doc = FreshDoc();
  doc.Deserialize(image);
  // The mark was stored for list 0. With the added text list in front, the file list is list 1,
  // and the mark must point there.
  ASSERT_EQ(doc.Kind(1), kFileList);
  EXPECT_EQ(doc.Item(1, 0), "f");
  EXPECT_THAT(doc.LocalOnlyItems(), ElementsAre(ItemPosition{1, 0}));
}

}  // namespace
}  // namespace stw
