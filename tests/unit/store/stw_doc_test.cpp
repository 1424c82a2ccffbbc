/*
 * Checks the collection document in memory: its lists, their items, the current list and the
 * modified flag. The tests change a document through its methods and mostly compare the outcome as
 * ListContents values from Contents(), so kind, name and items are checked together. A document
 * has no lists until OnNewDocument() gives it the two default ones, which is why most tests begin
 * with FreshDoc(). Changes set the modified flag, so a test that looks at the flag clears it after
 * its own preparations.
 */
#include "store/stw_doc.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/invalid_argument.h"
#include "store_test_support.h"

namespace stw {
namespace {

using testing::Contents;
using testing::FreshDoc;
using testing::ListContents;

// The state OnNewDocument() must give: the text list first, then the file list, both empty.
const std::vector<ListContents> kFreshLists{{kTextList, "Texts Clipboard", {}}, {kFileList, "Files Clipboard", {}}};

TEST(CSTWDocTest, NewDocumentGivesTwoEmptyDefaultListsWhateverWasOpen) {
  CSTWDoc doc;
  EXPECT_EQ(doc.ListCount(), 0);
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(Contents(doc), kFreshLists);
  doc.AddTextList("x");
  doc.InsertAtTop(0, "a");
  // Moves the selection off list 0, so the check after the second OnNewDocument() shows that it is
  // reset.
  doc.SelectList(2);
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(Contents(doc), kFreshLists);
  EXPECT_EQ(doc.Current(), 0);
  EXPECT_FALSE(doc.IsModified());
}

TEST(CSTWDocTest, AddedListsGoAtTheEndAndTheCurrentListStays) {
  CSTWDoc doc = FreshDoc();
  doc.AddTextList("more texts");
  doc.AddFileList("more files");
  ASSERT_EQ(doc.ListCount(), 4);
  EXPECT_EQ(doc.Kind(2), kTextList);
  EXPECT_EQ(doc.Name(2), "more texts");
  EXPECT_EQ(doc.Kind(3), kFileList);
  EXPECT_EQ(doc.Name(3), "more files");
  EXPECT_EQ(doc.Current(), 0);
}

TEST(CSTWDocTest, InsertsAtTopReverseAndAppendsKeepOrder) {
  CSTWDoc doc = FreshDoc();
  // The same three items go into both lists: inserting at the top gives "c", "b", "a" in list 0,
  // appending gives "a", "b", "c" in list 1.
  for (const char* item : {"a", "b", "c"}) doc.InsertAtTop(0, item);
  for (const char* item : {"a", "b", "c"}) doc.Append(1, item);
  // An empty string is a real item and takes a place of its own.
  doc.InsertAtTop(0, "");
  EXPECT_EQ(Contents(doc)[0].items, (std::vector<std::string>{"", "c", "b", "a"}));
  EXPECT_EQ(Contents(doc)[1].items, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CSTWDocTest, ItemChangesHaveExactlyTheirEffect) {
  CSTWDoc doc = FreshDoc();
  for (const char* item : {"a", "b", "c", "d"}) doc.Append(0, item);
  doc.RemoveItem(0, 1);
  EXPECT_EQ(Contents(doc)[0].items, (std::vector<std::string>{"a", "c", "d"}));
  // The list is "a", "c", "d" after the removal; exchanging 2 and 1 gives "a", "d", "c". The
  // larger index comes first here, so either order has to work.
  doc.SwapItems(0, 2, 1);
  EXPECT_EQ(Contents(doc)[0].items, (std::vector<std::string>{"a", "d", "c"}));
  doc.ReplaceItem(0, 0, "z");
  EXPECT_EQ(Contents(doc)[0].items, (std::vector<std::string>{"z", "d", "c"}));
  doc.RenameList(1, "paths");
  EXPECT_EQ(doc.Name(1), "paths");
  doc.ClearList(0);
  // Clearing removes the items only; the list stays with its kind and name.
  EXPECT_EQ(doc.ItemCount(0), 0);
  EXPECT_EQ(doc.Kind(0), kTextList);
  EXPECT_EQ(doc.Name(0), "Texts Clipboard");
}

TEST(CSTWDocTest, ClearAllListsEmptiesEveryListAndKeepsNamesAndKinds) {
  CSTWDoc doc = FreshDoc();
  doc.AddTextList("t2");
  doc.AddFileList("f2");
  doc.AddTextList("t3");
  // Two default lists and three added ones make five, and each gets an item so that clearing has
  // an effect everywhere.
  for (int list = 0; list < 5; ++list) doc.Append(list, "item");
  doc.ClearAllLists();
  const std::vector<ListContents> expected{{kTextList, "Texts Clipboard", {}}, {kFileList, "Files Clipboard", {}},
                                           {kTextList, "t2", {}},              {kFileList, "f2", {}},
                                           {kTextList, "t3", {}}};
  EXPECT_EQ(Contents(doc), expected);
}

TEST(CSTWDocTest, EveryChangeMarksModifiedAndSelectingDoesNot) {
  const std::vector<std::pair<const char*, std::function<void(CSTWDoc&)>>> changes{
      {"insert", [](CSTWDoc& d) { d.InsertAtTop(0, "x"); }},
      {"append", [](CSTWDoc& d) { d.Append(1, "x"); }},
      {"remove", [](CSTWDoc& d) { d.RemoveItem(0, 0); }},
      {"clear", [](CSTWDoc& d) { d.ClearList(0); }},
      {"clear all", [](CSTWDoc& d) { d.ClearAllLists(); }},
      {"swap", [](CSTWDoc& d) { d.SwapItems(0, 0, 1); }},
      {"replace", [](CSTWDoc& d) { d.ReplaceItem(0, 0, "y"); }},
      {"rename", [](CSTWDoc& d) { d.RenameList(0, "n"); }},
      {"add text list", [](CSTWDoc& d) { d.AddTextList("t"); }},
      {"add file list", [](CSTWDoc& d) { d.AddFileList("f"); }},
  };
  for (const auto& [what, change] : changes) {
    // A new document with two items for every change, so that swapping 0 and 1 and removing item 0
    // are valid. The appends set the flag, which is why it is cleared just before the change.
    CSTWDoc doc = FreshDoc();
    doc.Append(0, "a");
    doc.Append(0, "b");
    doc.SetModifiedFlag(false);
    change(doc);
    EXPECT_TRUE(doc.IsModified()) << what;
  }
  CSTWDoc doc = FreshDoc();
  doc.SelectList(1);
  EXPECT_FALSE(doc.IsModified());
}

TEST(CSTWDocTest, IndexesOutsideTheArraysThrowAndChangeNothing) {
  CSTWDoc doc = FreshDoc();
  doc.Append(0, "only");
  doc.SetModifiedFlag(false);
  // The document has two lists and one item, so the indexes are -1, the first one past the end, or
  // one further out. ReplaceItem(1, 0) fails because list 1 is empty. All the lambdas refer to the
  // same document, so the checks after the loop cover every refused call at once.
  const std::vector<std::function<void()>> misuses{
      [&] { doc.List(2); },          [&] { doc.Kind(-1); },          [&] { doc.Name(2); },
      [&] { doc.Item(0, 1); },       [&] { doc.InsertAtTop(2, ""); }, [&] { doc.Append(-1, ""); },
      [&] { doc.RemoveItem(0, 1); }, [&] { doc.RemoveItem(0, -1); }, [&] { doc.ClearList(5); },
      [&] { doc.SwapItems(0, 0, 1); }, [&] { doc.ReplaceItem(1, 0, ""); }, [&] { doc.RenameList(2, "n"); },
      [&] { doc.SelectList(2); },    [&] { doc.SelectList(-1); },
  };
  for (std::size_t i = 0; i < misuses.size(); ++i) EXPECT_THROW(misuses[i](), InvalidArgumentError) << i;
  EXPECT_EQ(Contents(doc)[0].items, std::vector<std::string>{"only"});
  EXPECT_EQ(doc.Current(), 0);
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
}  // namespace stw
