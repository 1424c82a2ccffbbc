// Lists of pictures: added beside the text and file lists, found for a
// capture, changed like any list except that a picture is never edited.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/invalid_argument.h"
#include "store_test_support.h"

namespace stw {
namespace {

using testing::Contents;
using testing::FreshDoc;
using testing::ListContents;

// The length is given because the bytes include NULs; without it the string would end at the first
// one.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

TEST(PictureListTest, ANewCollectionHasNoPictureListAndOneIsAddedAtTheEnd) {
  CSTWDoc doc = FreshDoc();
  ASSERT_EQ(doc.ListCount(), 2);
  doc.SetModifiedFlag(false);
  doc.AddPictureList("Screens");
  EXPECT_EQ(Contents(doc).back(), (ListContents{kPictureList, "Screens", {}}));
  EXPECT_EQ(doc.Current(), 0);
  EXPECT_TRUE(doc.IsModified());
}

TEST(PictureListTest, ACaptureGoesToTheCurrentPictureListElseTheFirstElseANewOne) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> extra_kinds;  // lists after the two default ones
    int current;
    int expected;
  };
  // The extra lists start at index 2. In the last case they are text 2, pictures 3 and pictures 4,
  // and the current list 1 holds no pictures, so the first picture list, 3, is chosen.
  const Case cases[] = {
      {"no picture list", {kTextList}, 2, 3},
      {"the current one", {kPictureList, kTextList, kPictureList}, 4, 4},
      {"the first one", {kTextList, kPictureList, kPictureList}, 1, 3},
  };
  for (const Case& c : cases) {
    CSTWDoc doc = FreshDoc();
    for (std::uint8_t kind : c.extra_kinds) {
      kind == kPictureList ? doc.AddPictureList("P") : doc.AddTextList("T");
    }
    doc.SelectList(c.current);
    const int lists = doc.ListCount();
    EXPECT_EQ(doc.PictureListForCapture(), c.expected) << c.what;
    // Finding or adding the list for a capture must not change which list is selected.
    EXPECT_EQ(doc.Current(), c.current) << c.what;
    EXPECT_EQ(doc.Kind(c.expected), kPictureList) << c.what;
    // The expected index equals the old list count only where a new list had to be added at the
    // end.
    EXPECT_EQ(doc.ListCount(), c.expected == lists ? lists + 1 : lists) << c.what;
  }
  CSTWDoc doc = FreshDoc();
  EXPECT_EQ(doc.PictureListForCapture(), 2);
  EXPECT_EQ(doc.Name(2), "Pictures Clipboard");
  // The second capture finds the list the first one made, so the count stays at 3.
  EXPECT_EQ(doc.PictureListForCapture(), 2);
  EXPECT_EQ(doc.ListCount(), 3);
}

TEST(PictureListTest, EveryChangeButAnEditWorksOnPictures) {
  CSTWDoc doc = FreshDoc();
  doc.AddPictureList("Pictures");
  doc.InsertAtTop(2, kPng);
  doc.InsertAtTop(2, "second");
  doc.Append(2, "third");
  // Before the swap the order is "second", kPng, "third"; exchanging 0 and 1 puts the picture on
  // top.
  doc.SwapItems(2, 0, 1);
  EXPECT_EQ(Contents(doc)[2].items, (std::vector<std::string>{kPng, "second", "third"}));
  doc.RemoveItem(2, 1);
  doc.RenameList(2, "Shots");
  EXPECT_EQ(Contents(doc)[2], (ListContents{kPictureList, "Shots", {kPng, "third"}}));
  doc.SetModifiedFlag(false);
  // The refusal must come before anything is touched: the picture and the cleared modified flag
  // are both checked afterwards.
  EXPECT_THROW(doc.ReplaceItem(2, 0, "text"), InvalidArgumentError);
  EXPECT_EQ(doc.Item(2, 0), kPng);
  EXPECT_FALSE(doc.IsModified());
  doc.ClearList(2);
  EXPECT_EQ(doc.ItemCount(2), 0);
  EXPECT_EQ(doc.Kind(2), kPictureList);
}

}  // namespace
}  // namespace stw
