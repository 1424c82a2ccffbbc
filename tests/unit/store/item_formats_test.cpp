// The formats a text was copied with: kept with the item, following it
// through every change until an edit makes it plain text.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/invalid_argument.h"
#include "store_test_support.h"

namespace stw {
namespace {

using testing::FreshDoc;

// One item's place together with its formats. The defaulted comparison covers the list, the item,
// the HTML and the RTF, so a whole vector of these can be checked with one EXPECT_EQ.
struct Formatted {
  ItemPosition position;
  ItemFormats formats;
  bool operator==(const Formatted&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Formatted.
void PrintTo(const Formatted& f, std::ostream* os) {
  *os << "{" << f.position.list << ", " << f.position.item << ": \"" << f.formats.html << "\", \"" << f.formats.rtf
      << "\"}";
}

// Every item with formats, in list and item order.
std::vector<Formatted> FormattedItems(const CSTWDoc& doc) {
  std::vector<Formatted> found;
  for (int list = 0; list < doc.ListCount(); ++list) {
    for (int item = 0; item < doc.ItemCount(list); ++item) {
      // Formats gives null for an item without any, so plain items leave no entry. The formats are
      // copied, so the result does not depend on the collection afterwards.
      if (const ItemFormats* formats = doc.Formats(list, item)) found.push_back({{list, item}, *formats});
    }
  }
  return found;
}

const ItemFormats kHtml{"<b>b</b>", ""};
// The RTF is 9 characters followed by a zero byte and 0xFF. The explicit length 11 keeps those
// two, which a plain literal would lose at the zero, so the comparisons also cover binary content.
const ItemFormats kBoth{"<i>d</i>", std::string("{\\rtf1 d}\0\xFF", 11)};

// Texts "a" (top) to "d" in list 0, "b" and "d" formatted; files "p", "q"
// in list 1; a second text list with "x" formatted.
CSTWDoc Filled() {
  CSTWDoc doc = FreshDoc();
  // Each insert pushes the earlier ones down, so the texts go in backwards: "d" ends at index 3
  // and "b" at index 1.
  doc.InsertAtTop(0, "d", kItemFlagsNone, kBoth);
  doc.InsertAtTop(0, "c");
  doc.InsertAtTop(0, "b", kItemFlagsNone, kHtml);
  doc.InsertAtTop(0, "a");
  doc.Append(1, "p");
  doc.Append(1, "q");
  // Lists 0 and 1 exist from the start, so this one gets index 2, which the next line relies on.
  doc.AddTextList("more");
  doc.Append(2, "x", kItemFlagsNone, kHtml);
  return doc;
}

TEST(ItemFormatsTest, FormatsFollowTheirItemThroughEveryChange) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table may not capture anything.
    void (*change)(CSTWDoc&);
    std::vector<Formatted> expected;
  };
  // Expected positions are those after the change. An insert at the top of list 0 moves "b" from 1
  // to 2 and "d" from 3 to 4, while "x" in list 2 stays at 0.
  const Case cases[] = {
      {"nothing", [](CSTWDoc&) {}, {{{0, 1}, kHtml}, {{0, 3}, kBoth}, {{2, 0}, kHtml}}},
      {"insert at top",
       [](CSTWDoc& d) { d.InsertAtTop(0, "new"); },
       {{{0, 2}, kHtml}, {{0, 4}, kBoth}, {{2, 0}, kHtml}}},
      {"append", [](CSTWDoc& d) { d.Append(0, "new"); }, {{{0, 1}, kHtml}, {{0, 3}, kBoth}, {{2, 0}, kHtml}}},
      {"remove above", [](CSTWDoc& d) { d.RemoveItem(0, 0); }, {{{0, 0}, kHtml}, {{0, 2}, kBoth}, {{2, 0}, kHtml}}},
      {"remove the item", [](CSTWDoc& d) { d.RemoveItem(0, 1); }, {{{0, 2}, kBoth}, {{2, 0}, kHtml}}},
      {"swap", [](CSTWDoc& d) { d.SwapItems(0, 1, 3); }, {{{0, 1}, kBoth}, {{0, 3}, kHtml}, {{2, 0}, kHtml}}},
      {"edit drops them", [](CSTWDoc& d) { d.ReplaceItem(0, 3, "edited"); }, {{{0, 1}, kHtml}, {{2, 0}, kHtml}}},
      {"edit of another item",
       [](CSTWDoc& d) { d.ReplaceItem(0, 2, "edited"); },
       {{{0, 1}, kHtml}, {{0, 3}, kBoth}, {{2, 0}, kHtml}}},
      {"clear the list", [](CSTWDoc& d) { d.ClearList(0); }, {{{2, 0}, kHtml}}},
      {"clear another list", [](CSTWDoc& d) { d.ClearList(1); }, {{{0, 1}, kHtml}, {{0, 3}, kBoth}, {{2, 0}, kHtml}}},
      {"clear all", [](CSTWDoc& d) { d.ClearAllLists(); }, {}},
      {"add a list", [](CSTWDoc& d) { d.AddPictureList("x"); }, {{{0, 1}, kHtml}, {{0, 3}, kBoth}, {{2, 0}, kHtml}}},
      {"rename", [](CSTWDoc& d) { d.RenameList(0, "x"); }, {{{0, 1}, kHtml}, {{0, 3}, kBoth}, {{2, 0}, kHtml}}},
      {"numbered as in a file",
       [](CSTWDoc& d) { d.NumberAsInFile(); },
       {{{0, 1}, kHtml}, {{0, 3}, kBoth}, {{2, 0}, kHtml}}},
      {"new collection", [](CSTWDoc& d) { d.OnNewDocument(); }, {}},
  };
  for (const Case& c : cases) {
    // Each case starts from its own filled collection, so no case sees the change of an earlier
    // one.
    CSTWDoc doc = Filled();
    c.change(doc);
    EXPECT_EQ(FormattedItems(doc), c.expected) << c.what;
  }
}

TEST(ItemFormatsTest, OnlyATextItemKeepsFormatsAndNoFormatsIsPlainText) {
  CSTWDoc doc = FreshDoc();
  doc.AddPictureList("Pictures");
  // Passing empty formats must equal passing none. This item is pushed to index 1 by the next
  // insert, which is where its null is checked.
  doc.InsertAtTop(0, "plain", kItemFlagsNone, {});
  doc.InsertAtTop(0, "rtf only", kItemFlagsNone, {"", "{\\rtf1}"});
  // Formats handed to a file list or a picture list are dropped without an error, though the items
  // themselves are inserted.
  doc.InsertAtTop(1, "C:\\a.txt", kItemFlagsNone, kHtml);
  doc.InsertAtTop(2, "\x89PNG", kItemFlagsNone, kHtml);
  EXPECT_EQ(doc.Formats(0, 1), nullptr);
  ASSERT_NE(doc.Formats(0, 0), nullptr);
  EXPECT_EQ(*doc.Formats(0, 0), (ItemFormats{"", "{\\rtf1}"}));
  EXPECT_EQ(doc.Formats(1, 0), nullptr);
  EXPECT_EQ(doc.Formats(2, 0), nullptr);
  // List 0 holds two items and the collection three lists, so item 2 and list 3 are each the first
  // index past the end. A bad index throws, unlike a missing format, which is null.
  EXPECT_THROW(doc.Formats(0, 2), InvalidArgumentError);
  EXPECT_THROW(doc.Formats(3, 0), InvalidArgumentError);
}

}  // namespace
}  // namespace stw
