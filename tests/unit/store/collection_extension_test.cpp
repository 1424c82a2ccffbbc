// Picture lists, formats and local-only marks after the last list: saved
// and read back whole, invisible to a reader of the lists alone, refused
// when damaged, stepped over when unknown.

#include "store/collection_extension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/archive_reader.h"
#include "store_test_support.h"

namespace stw {
namespace {

using testing::Blob;
using testing::Bytes;
using testing::Contents;
using testing::Extension;
using testing::FreshDoc;
using testing::kExtensionEnd;
using testing::kExtensionStart;
using testing::ListContents;
using testing::Section;
using testing::U32;

const std::string kFreshHeader =
    Bytes({0x02, 0, 0, 0, 0x02, 0, 0, 1, 0x02, 0, 0x0F}) + "Texts Clipboard" + Bytes({0x0F}) + "Files Clipboard";

std::string EveryByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

// Every kind of list in every order the program can make, pictures of any
// bytes, formats on texts of two lists, and local-only marks on a text and
// a picture.
CSTWDoc Rich() {
  CSTWDoc doc = FreshDoc();
  doc.InsertAtTop(0, "plain");
  // This goes in above "plain", which becomes item 1; the mark set on item 1 at the end is
  // therefore on "plain".
  doc.InsertAtTop(0, "formatted", kItemFlagsNone, {"<b>formatted</b>", "{\\rtf1 formatted}"});
  doc.InsertAtTop(1, "C:\\a.txt");
  doc.AddTextList("more texts");
  doc.AddPictureList("\u65E5\u672C");
  doc.AddFileList("more files");
  doc.AddPictureList("Pictures Clipboard");
  doc.Append(2, "html only", kItemFlagsNone, {EveryByte(), ""});
  doc.InsertAtTop(3, std::string("\x89PNG\r\n\x1a\n", 8) + EveryByte());
  doc.InsertAtTop(3, "", kItemNotForCloud);
  doc.Append(5, std::string(100'000, '\xFF'));
  doc.MarkLocalOnly(0, 1);
  return doc;
}

struct Formatted {
  ItemPosition position;
  ItemFormats formats;
  bool operator==(const Formatted&) const = default;
};

// Formats gives a null pointer for an item without formats, so only formatted items are listed, in
// list and item order.
std::vector<Formatted> FormattedItems(const CSTWDoc& doc) {
  std::vector<Formatted> found;
  for (int list = 0; list < doc.ListCount(); ++list) {
    for (int item = 0; item < doc.ItemCount(list); ++item) {
      if (const ItemFormats* formats = doc.Formats(list, item)) found.push_back({{list, item}, *formats});
    }
  }
  return found;
}

std::vector<ItemPosition> Sorted(std::vector<ItemPosition> positions) {
  std::sort(positions.begin(), positions.end(), [](const ItemPosition& a, const ItemPosition& b) {
    return a.list != b.list ? a.list < b.list : a.item < b.item;
  });
  return positions;
}

// A reader of the lists alone, as the format has them and every reader of
// it knows them: what follows the last list is never looked at.
std::vector<ListContents> ReadListsOnly(const std::string& image) {
  // The parsing is done here without CSTWDoc, so a fault shared by its writer and its reader would
  // still show.
  MemorySource source(image);
  ArchiveReader in(source);
  const std::int32_t count = in.ReadInt32();
  const std::string kinds = in.ReadBytes(in.ReadCount());
  std::vector<ListContents> lists(in.ReadCount());
  for (std::size_t i = 0; i < lists.size(); ++i) {
    // The cast keeps a kind byte above 0x7F from turning negative, and at() throws if there are
    // more names than kinds.
    lists[i].kind = static_cast<unsigned char>(kinds.at(i));
    lists[i].name = in.ReadString();
  }
  for (std::int32_t i = 0; i < count; ++i) {
    for (std::uint32_t k = in.ReadCount(); k > 0; --k)
      lists.at(static_cast<std::size_t>(i)).items.push_back(in.ReadString());
  }
  return lists;
}

TEST(CollectionExtensionTest, PicturesFormatsAndMarksSurviveSaveAndOpen) {
  const CSTWDoc doc = Rich();
  CSTWDoc read = FreshDoc();
  read.Deserialize(doc.Serialize());
  EXPECT_EQ(Contents(read), Contents(doc));
  EXPECT_EQ(FormattedItems(read), FormattedItems(doc));
  EXPECT_EQ(read.LocalOnlyItems(), Sorted(doc.LocalOnlyItems()));
}

TEST(CollectionExtensionTest, TheExtensionIsTheseBytes) {
  CSTWDoc doc = FreshDoc();
  doc.InsertAtTop(0, "t", kItemFlagsNone, {"<p>", ""});
  doc.AddPictureList("P");
  doc.InsertAtTop(2, "png", kItemNotForCloud);
  // The picture list is left out of the header and the lists, which still count two; its place
  // among the lists, 2, is stored in its own section.
  const std::string lists = kFreshHeader + Bytes({1, 0, 1}) + "t" + Bytes({0, 0});
  const std::string pictures = U32(1) + U32(2) + Bytes({1}) + "P" + U32(1) + Blob("png");
  const std::string formats = U32(1) + U32(0) + U32(0) + Blob("<p>") + Blob("");
  const std::string marks = U32(1) + U32(2) + U32(0);
  EXPECT_EQ(doc.Serialize(),
            lists + Extension(Section("PICT", pictures) + Section("FMTS", formats) + Section("LOCL", marks)));
}

TEST(CollectionExtensionTest, ACollectionWithNothingOfItsOwnEndsWithItsLastList) {
  CSTWDoc doc = FreshDoc();
  doc.InsertAtTop(0, "was formatted", kItemFlagsNone, {"<p>was</p>", ""});
  doc.InsertAtTop(0, "no formats at all", kItemFlagsNone, {"", ""});
  // The first text has moved to item 1. Replacing it drops its formats, and a pair of empty
  // formats counts as none, so nothing is left that needs an extension.
  doc.ReplaceItem(0, 1, "edited");
  EXPECT_EQ(doc.Serialize(),
            kFreshHeader + Bytes({2, 0, 17}) + "no formats at all" + Bytes({6}) + "edited" + Bytes({0, 0}));
}

TEST(CollectionExtensionTest, AReaderOfTheListsAloneGetsEveryTextAndFileListWhole) {
  const CSTWDoc doc = Rich();
  std::vector<ListContents> expected;
  for (const ListContents& list : Contents(doc)) {
    // Picture lists are skipped without leaving a gap: in Rich, the file list at index 4 becomes
    // list 3 for this reader.
    if (list.kind != kPictureList) expected.push_back(list);
  }
  EXPECT_EQ(ReadListsOnly(doc.Serialize()), expected);
}

TEST(CollectionExtensionTest, EveryCutAndEveryChangedByteAfterTheMagicFailsAndKeepsWhatWasOpen) {
  CSTWDoc doc = FreshDoc();
  doc.InsertAtTop(0, "t", kItemFlagsNone, {"<p>", "{}"});
  doc.AddPictureList("P");
  doc.InsertAtTop(2, "png", kItemNotForCloud);
  const std::string image = doc.Serialize();
  const std::size_t lists_end = image.find("STWKEXT");
  ASSERT_NE(lists_end, std::string::npos);
  // True only for an end-of-file error that leaves the open document's item in place; a read that
  // succeeds gives false, and so does another kind of archive error.
  const auto fails = [](const std::string& damaged) {
    CSTWDoc open = FreshDoc();
    open.InsertAtTop(0, "kept");
    try {
      open.Deserialize(damaged);
    } catch (const ArchiveError& error) {
      return error.kind() == ArchiveError::Kind::kEndOfFile && open.Item(0, 0) == "kept";
    }
    return false;
  };
  // The magic is eight bytes, STWKEXT and 0x1A, and the cuts start right behind it. A cut at
  // lists_end itself would leave a valid file of lists alone.
  for (std::size_t size = lists_end + 8; size < image.size(); ++size) {
    EXPECT_TRUE(fails(image.substr(0, size))) << "cut at " << size;
  }
  for (std::size_t at = lists_end + 8; at < image.size(); ++at) {
    std::string damaged = image;
    // Flipping one bit changes the byte for certain. The picture and format contents are included,
    // so damage that leaves the structure readable has to be noticed too.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    EXPECT_TRUE(fails(damaged)) << "byte " << at << " changed";
  }
}

TEST(CollectionExtensionTest, UnknownSectionsAndWhatALaterVersionAddsToASectionAreSteppedOver) {
  const std::string lists = kFreshHeader + Bytes({0, 0, 0, 0});
  // ZZZZ and NONE are unknown and skipped whole. In PICT the reader takes the parts it knows,
  // passes over "more" and has to go on at the section's end, or the LOCL section would not be
  // found.
  const std::string image = lists + kExtensionStart + Section("ZZZZ", "a section of a later version") +
                            Section("PICT", U32(1) + U32(2) + Bytes({1}) + "P" + U32(1) + Blob("png") + "more") +
                            Section("NONE", "") + Section("LOCL", U32(1) + U32(2) + U32(0)) + kExtensionEnd +
                            "bytes after the end";
  CSTWDoc doc;
  doc.Deserialize(image);
  ASSERT_EQ(doc.ListCount(), 3);
  EXPECT_EQ(Contents(doc)[2], (ListContents{kPictureList, "P", {"png"}}));
  EXPECT_EQ(doc.LocalOnlyItems(), (std::vector<ItemPosition>{{2, 0}}));
}

TEST(CollectionExtensionTest, AnExtensionOfAnotherVersionIsRefused) {
  // The lists in front are intact, yet the whole read is refused instead of giving the lists
  // without their extension.
  for (const std::uint32_t version : {0u, 2u}) {
    const std::string image = kFreshHeader + Bytes({0, 0, 0, 0}) + "STWKEXT\x1a" + U32(version);
    CSTWDoc doc;
    EXPECT_THROW(doc.Deserialize(image), ArchiveError) << version;
  }
}

// Picture lists take the places they were written with, whatever the file.
TEST(CollectionExtensionTest, PictureListsTakeTheirPlacesAmongTheLists) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> places;
    std::vector<int> kinds;
  };
  // Picture lists are put in one after the other. Places 2 and 4 turn t f t into t f p t and then
  // t f p t p. A place past the end means the end, and the second picture list does not go in
  // front of the first, so 9, 2 gives the same order as 3, 3. With place 0 a picture list would
  // come first, so default text and file lists are put ahead of it.
  const int t = kTextList, f = kFileList, p = kPictureList;
  const Case cases[] = {
      {"between and after", {2, 4}, {t, f, p, t, p}},
      {"beyond the end", {9, 2}, {t, f, t, p, p}},
      {"one place twice", {3, 3}, {t, f, t, p, p}},
      {"in front of the defaults", {0}, {t, f, p, t, f, t}},
  };
  for (const Case& c : cases) {
    std::string pictures = U32(static_cast<std::uint32_t>(c.places.size()));
    for (const std::uint32_t place : c.places) pictures += U32(place) + Bytes({0}) + U32(0);
    // Three lists: texts, files, texts.
    const std::string image = Bytes({3, 0, 0, 0, 3, 0, 0, 1, 0, 3, 0, 1, 'a', 1, 'b', 1, 'c', 0, 0, 0, 0, 0, 0}) +
                              Extension(Section("PICT", pictures));
    CSTWDoc doc;
    doc.Deserialize(image);
    std::vector<int> kinds;
    for (int list = 0; list < doc.ListCount(); ++list) kinds.push_back(doc.Kind(list));
    EXPECT_EQ(kinds, c.kinds) << c.what;
  }
}

TEST(CollectionExtensionTest, OnlyFormatsOfTextItemsReadAreKept) {
  // A text "x" in list 0, a file "p" in list 1, a picture in list 2.
  const std::string lists = kFreshHeader + Bytes({1, 0, 1}) + "x" + Bytes({1, 0, 1}) + "p";
  // A negative list or item wraps to a large unsigned value, as -1 to 0xFFFFFFFF, which names no
  // list.
  const auto entry = [](int list, int item, const std::string& html) {
    return U32(static_cast<std::uint32_t>(list)) + U32(static_cast<std::uint32_t>(item)) + Blob(html) + Blob("");
  };
  // Of the seven entries, two name items that are not texts, one an item past the end and one a
  // list that does not exist. The entry with empty formats is dropped without claiming item 0, so
  // "first" is kept, and "second" loses because the position already has formats.
  const std::string image =
      lists + Extension(Section("PICT", U32(1) + U32(2) + Bytes({0}) + U32(1) + Blob("png")) +
                        Section("FMTS", U32(7) + entry(1, 0, "file") + entry(2, 0, "picture") + entry(0, 1, "below") +
                                            entry(-1, 0, "negative") + entry(0, 0, "") + entry(0, 0, "first") +
                                            entry(0, 0, "second")));
  CSTWDoc doc;
  doc.Deserialize(image);
  EXPECT_EQ(FormattedItems(doc), (std::vector<Formatted>{{{0, 0}, {"first", ""}}}));
}

}  // namespace
}  // namespace stw
