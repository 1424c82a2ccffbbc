/*
 * Pins the saved form of a collection byte for byte, and the reader's answer to images that are
 * unusual, cut short, damaged or inconsistent. Four parameterised suites cover images that must be
 * written and read back exactly, images that only need to be readable, images that must fail with
 * a given error kind, and images whose lists are repaired on loading. Documents are compared
 * through Contents, which makes lists, names and items visible as plain values. The separate tests
 * look at the document already open: replaced on success, untouched on failure or by an empty
 * image.
 */
#include "store/collection_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "store/ansi_code_page.h"
#include "store_test_support.h"

namespace stw {
namespace {

using testing::Bytes;
using testing::Contents;
using testing::FreshDoc;
using testing::ListContents;

// The header of two lists: a four-byte list count, a two-byte count and one byte per kind, then a
// two-byte count and the names, each behind its length 0x0F, or 15. That makes 11 + 15 + 1 + 15 =
// 42 bytes.
const std::string kFreshHeader = Bytes({0x02, 0, 0, 0, 0x02, 0, 0, 1, 0x02, 0, 0x0F}) + "Texts Clipboard" +
                                 Bytes({0x0F}) + "Files Clipboard";
// Each of the two lists adds a two-byte item count of zero, which brings the image to 46 bytes.
// kFreshHeader has to be defined first, since these constants are initialised in the order they
// stand.
const std::string kFreshImage = kFreshHeader + Bytes({0, 0, 0, 0});

// A fresh collection whose list 0 holds the items written as `list0`.
std::string ImageWithList0(const std::string& list0) { return kFreshHeader + list0 + Bytes({0, 0}); }

std::vector<ListContents> FreshWithTexts(std::vector<std::string> texts) {
  return {{kTextList, "Texts Clipboard", std::move(texts)}, {kFileList, "Files Clipboard", {}}};
}

// Gives the kind of the ArchiveError a read throws. A read that succeeds is recorded as a failure
// here, so the kGeneric returned after it cannot let an example pass that expects kGeneric.
// Exceptions of other types go through to GoogleTest and fail the test there.
ArchiveError::Kind LoadFailure(const std::string& image) {
  CSTWDoc doc = FreshDoc();
  try {
    doc.Deserialize(image);
  } catch (const ArchiveError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "an image of " << image.size() << " bytes was read";
  return ArchiveError::Kind::kGeneric;
}

struct ByteExample {
  const char* what;
  std::function<void(CSTWDoc&)> fill;
  std::string image;
};

class ByteExamplesTest : public ::testing::TestWithParam<ByteExample> {};

TEST_P(ByteExamplesTest, StoresExactlyTheseBytesAndReadsThemBack) {
  CSTWDoc doc = FreshDoc();
  GetParam().fill(doc);
  const std::string image = doc.Serialize();
  // The sizes are compared first and the images inside EXPECT_TRUE, so a mismatch reports two
  // numbers and the example's name instead of printing images of up to 64 KB and more.
  EXPECT_EQ(image.size(), GetParam().image.size());
  EXPECT_TRUE(image == GetParam().image) << GetParam().what;

  CSTWDoc read;
  // The read starts from a default-constructed document and the literal image, so nothing left
  // over from FreshDoc or from Serialize can hide an error.
  read.Deserialize(GetParam().image);
  EXPECT_EQ(Contents(read), Contents(doc));
}

// Lengths up to 0xFE take one byte, up to 0xFFFD two more after 0xFF, and longer ones four more
// after 0xFF 0xFF 0xFF. Length 0xFFFE cannot use the middle form, because 0xFF 0xFE 0xFF announces
// a wide string. Wide lengths count UTF-16 units, not characters, so the emoji has length 2:
// 0xD83D and 0xDE00, low byte first.
INSTANTIATE_TEST_SUITE_P(
    Format, ByteExamplesTest,
    ::testing::Values(
        ByteExample{"fresh collection, 46 bytes", [](CSTWDoc&) {}, kFreshImage},
        ByteExample{"abc in list 0, 50 bytes", [](CSTWDoc& d) { d.InsertAtTop(0, "abc"); },
                    ImageWithList0(Bytes({0x01, 0x00, 0x03}) + "abc")},
        ByteExample{"empty item", [](CSTWDoc& d) { d.InsertAtTop(0, ""); }, ImageWithList0(Bytes({1, 0, 0}))},
        ByteExample{"254 bytes, 1-byte prefix", [](CSTWDoc& d) { d.InsertAtTop(0, std::string(254, 'x')); },
                    ImageWithList0(Bytes({1, 0, 0xFE}) + std::string(254, 'x'))},
        ByteExample{"255 bytes, 3-byte prefix", [](CSTWDoc& d) { d.InsertAtTop(0, std::string(255, 'x')); },
                    ImageWithList0(Bytes({1, 0, 0xFF, 0xFF, 0x00}) + std::string(255, 'x'))},
        ByteExample{"0xFFFD bytes, last 3-byte prefix",
                    [](CSTWDoc& d) { d.InsertAtTop(0, std::string(0xFFFD, 'y')); },
                    ImageWithList0(Bytes({1, 0, 0xFF, 0xFD, 0xFF}) + std::string(0xFFFD, 'y'))},
        ByteExample{"0xFFFE bytes, 7-byte prefix", [](CSTWDoc& d) { d.InsertAtTop(0, std::string(0xFFFE, 'z')); },
                    ImageWithList0(Bytes({1, 0, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}) +
                                   std::string(0xFFFE, 'z'))},
        ByteExample{"65,534 items, 2-byte count",
                    [](CSTWDoc& d) {
                      // An empty item is a single zero length byte, so 0xFFFE zero bytes follow
                      // the count. This is the last count that fits in two bytes, as 0xFFFF is the
                      // marker for the longer form.
                      for (int i = 0; i < 0xFFFE; ++i) d.Append(0, "");
                    },
                    ImageWithList0(Bytes({0xFE, 0xFF}) + std::string(0xFFFE, '\0'))},
        ByteExample{"65,535 items, 6-byte count",
                    [](CSTWDoc& d) {
                      for (int i = 0; i < 0xFFFF; ++i) d.Append(0, "");
                    },
                    ImageWithList0(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}) + std::string(0xFFFF, '\0'))},
        ByteExample{"three lists, items top first",
                    [](CSTWDoc& d) {
                      d.InsertAtTop(1, "C:\\a.txt");
                      d.AddTextList("n");
                      d.Append(2, "1");
                      d.Append(2, "2");
                    },
                    Bytes({3, 0, 0, 0, 3, 0, 0, 1, 0, 3, 0, 0x0F}) + "Texts Clipboard" + Bytes({0x0F}) +
                        "Files Clipboard" + Bytes({1}) + "n" + Bytes({0, 0, 1, 0, 8}) + "C:\\a.txt" +
                        Bytes({2, 0, 1}) + "1" + Bytes({1}) + "2"},
        ByteExample{"code page text, single bytes as ever",
                    [](CSTWDoc& d) { d.InsertAtTop(0, "caf\u00E9 \u20AC5 \u00C6r\u00F8"); },
                    ImageWithList0(Bytes({1, 0, 11}) + "caf\xE9 \x80" "5 \xC6r\xF8")},
        ByteExample{"Greek text, wide form", [](CSTWDoc& d) { d.InsertAtTop(0, "\u0391\u03B2"); },
                    ImageWithList0(Bytes({1, 0, 0xFF, 0xFE, 0xFF, 2, 0x91, 0x03, 0xB2, 0x03}))},
        ByteExample{"emoji, a surrogate pair in wide form", [](CSTWDoc& d) { d.InsertAtTop(0, "\U0001F600"); },
                    ImageWithList0(Bytes({1, 0, 0xFF, 0xFE, 0xFF, 2, 0x3D, 0xD8, 0x00, 0xDE}))},
        ByteExample{"one Latin-1 and one Japanese item, each in its own form",
                    [](CSTWDoc& d) {
                      // The form is chosen for each string by itself: the first fits the code page
                      // and stays one byte, 0xE9, while the second becomes one UTF-16 unit behind
                      // the wide marker.
                      d.Append(0, "\u00E9");
                      d.Append(0, "\u65E5");
                    },
                    ImageWithList0(Bytes({2, 0, 1, 0xE9, 0xFF, 0xFE, 0xFF, 1, 0xE5, 0x65}))},
        ByteExample{"list named in Japanese, wide form",
                    [](CSTWDoc& d) { d.RenameList(1, "\u65E5\u672C\u8A9E"); },
                    Bytes({2, 0, 0, 0, 2, 0, 0, 1, 2, 0, 0x0F}) + "Texts Clipboard" +
                        Bytes({0xFF, 0xFE, 0xFF, 3, 0xE5, 0x65, 0x2C, 0x67, 0x9E, 0x8A, 0, 0, 0, 0})}),
    testing::ExampleName<ByteExample>);

struct ReadExample {
  const char* what;
  std::string image;
  std::vector<ListContents> lists;
};

class ReadExamplesTest : public ::testing::TestWithParam<ReadExample> {};

// Only reading is checked, because several of these images use a longer length form, or the wide
// form, where the writer would pick a shorter one.
TEST_P(ReadExamplesTest, ReadsWhatIsNeverWritten) {
  CSTWDoc doc;
  doc.Deserialize(GetParam().image);
  EXPECT_EQ(Contents(doc), GetParam().lists) << GetParam().what;
}

// The length forms continue each time a field holds all ones: 0xFF leads to two bytes, 0xFFFF to
// four and 0xFFFFFFFF to eight. A small value is accepted in the longer forms too, so the 15-byte
// prefix, 1 + 2 + 4 + 8, can still say 3.
INSTANTIATE_TEST_SUITE_P(
    Format, ReadExamplesTest,
    ::testing::Values(
        ReadExample{"wide string of three characters",
                    ImageWithList0(Bytes({1, 0, 0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 0xE9, 0, 0xAC, 0x20})),
                    FreshWithTexts({"a\u00E9\u20AC"})},
        ReadExample{"wide string with a 2-byte length",
                    ImageWithList0(Bytes({1, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00, 'h', 0, 'i', 0})),
                    FreshWithTexts({"hi"})},
        ReadExample{"wide character outside the code page",
                    ImageWithList0(Bytes({1, 0, 0xFF, 0xFE, 0xFF, 0x01, 0x16, 0x04})), FreshWithTexts({"\u0416"})},
        ReadExample{"code page bytes", ImageWithList0(Bytes({1, 0, 3, 0xE9, 0x80, 0x81})),
                    FreshWithTexts({"\u00E9\u20AC\u0081"})},
        ReadExample{"short length in the 3-byte form", ImageWithList0(Bytes({1, 0, 0xFF, 3, 0}) + "abc"),
                    FreshWithTexts({"abc"})},
        ReadExample{"short length in the 7-byte form",
                    ImageWithList0(Bytes({1, 0, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0}) + "abc"), FreshWithTexts({"abc"})},
        ReadExample{"length in the 15-byte form",
                    ImageWithList0(Bytes({1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0}) +
                                   "abc"),
                    FreshWithTexts({"abc"})},
        ReadExample{"small count in the 6-byte form", ImageWithList0(Bytes({0xFF, 0xFF, 1, 0, 0, 0, 1}) + "q"),
                    FreshWithTexts({"q"})},
        ReadExample{"extra bytes after the last list", kFreshImage + "trailing junk",
                    FreshWithTexts({})}),
    testing::ExampleName<ReadExample>);

TEST(CollectionCodecTest, EveryByteValueAndControlBytesSurviveSaveAndOpen) {
  CSTWDoc doc = FreshDoc();
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  for (int b = 0; b < 256; ++b) doc.Append(0, AnsiToUtf8(std::string(1, static_cast<char>(b))));
  doc.Append(0, AnsiToUtf8(every_byte));
  doc.Append(0, "line one\r\nline two\nthree\rfour\tfive\x1B\x7F");
  doc.Append(0, std::string("nul\0inside", 10));
  doc.Append(1, "C:\\Program Files\\\u00E9t\u00E9.txt");
  doc.AddFileList(AnsiToUtf8(every_byte));
  doc.AddTextList("");
  doc.Append(3, "");
  doc.SelectList(2);

  CSTWDoc read = FreshDoc();
  read.Deserialize(doc.Serialize());
  EXPECT_EQ(Contents(read), Contents(doc));
  // The selection is not brought back: list 2 was current on saving, list 0 is after reading.
  EXPECT_EQ(read.Current(), 0);
}

TEST(CollectionCodecTest, EveryCutOfAValidFileFailsAsUnexpectedFormat) {
  CSTWDoc doc = FreshDoc();
  doc.InsertAtTop(0, "abc");
  // At 300 bytes this item has a three-byte length, so some cuts fall inside a length as well as
  // inside text.
  doc.InsertAtTop(0, std::string(300, 'w'));
  doc.InsertAtTop(1, "C:\\x");
  const std::string image = doc.Serialize();
  // Size 0 is left out because an empty image counts as a read of nothing and does not fail.
  for (std::size_t size = 1; size < image.size(); ++size) {
    EXPECT_EQ(LoadFailure(image.substr(0, size)), ArchiveError::Kind::kEndOfFile) << "cut at " << size;
  }
}

TEST(CollectionCodecTest, FailedReadLeavesTheOpenCollectionAsItWas) {
  CSTWDoc doc = FreshDoc();
  doc.InsertAtTop(0, "kept");
  doc.AddFileList("mine");
  doc.SelectList(2);
  doc.SetModifiedFlag(true);
  const auto before = Contents(doc);
  // List 0 announces five items, but the bytes end after the length of the first, so the failure
  // comes when the header has already been read.
  const std::string damaged = kFreshHeader + Bytes({5, 0, 1});
  EXPECT_THROW(doc.Deserialize(damaged), ArchiveError);
  EXPECT_EQ(Contents(doc), before);
  EXPECT_EQ(doc.Current(), 2);
  EXPECT_TRUE(doc.IsModified());
}

TEST(CollectionCodecTest, EmptyImageReadsNothingAndChangesNothing) {
  CSTWDoc doc = FreshDoc();
  doc.InsertAtTop(0, "kept");
  doc.SelectList(1);
  const auto before = Contents(doc);
  doc.Deserialize("");
  EXPECT_EQ(Contents(doc), before);
  EXPECT_EQ(doc.Current(), 1);
}

TEST(CollectionCodecTest, SuccessfulReadMakesListZeroCurrent) {
  CSTWDoc doc = FreshDoc();
  doc.SelectList(1);
  doc.Deserialize(kFreshImage);
  EXPECT_EQ(doc.Current(), 0);
}

struct DamagedExample {
  const char* what;
  std::string image;
  ArchiveError::Kind error;
};

class DamagedFilesTest : public ::testing::TestWithParam<DamagedExample> {};

TEST_P(DamagedFilesTest, FailsWithTheArchiveError) {
  EXPECT_EQ(LoadFailure(GetParam().image), GetParam().error) << GetParam().what;
}

const auto kEndOfFile = ArchiveError::Kind::kEndOfFile;

// A claimed size must fail against the bytes that are left: 0x7FFFFFF0 names need at least one
// byte each and only 38 follow. The first example has a different kind of error, since its length
// of 0x80000000 is itself over the limit. In the odd-byte example two wide characters need four
// bytes and three are there.
INSTANTIATE_TEST_SUITE_P(
    Format, DamagedFilesTest,
    ::testing::Values(
        DamagedExample{"8-byte length over 0x7FFFFFFF",
                       ImageWithList0(Bytes({1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0,
                                             0, 0})),
                       ArchiveError::Kind::kGeneric},
        DamagedExample{"0x7FFFFFF0 names in 50 bytes",
                       Bytes({2, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}) + std::string(38, '\x01'),
                       kEndOfFile},
        DamagedExample{"0x7FFFFFF0 items in 50 bytes",
                       Bytes({1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}) +
                           std::string(34, '\x01'),
                       kEndOfFile},
        DamagedExample{"0x7FFFFFF0 lists in 50 bytes", Bytes({0xF0, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}) +
                                                           std::string(42, '\0'),
                       kEndOfFile},
        DamagedExample{"0xFFFFFFFF kinds", Bytes({2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1}),
                       kEndOfFile},
        DamagedExample{"kinds ending early", Bytes({2, 0, 0, 0, 5, 0, 0, 1}), kEndOfFile},
        DamagedExample{"string longer than the file", ImageWithList0(Bytes({1, 0, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF,
                                                                            0xFF, 0x7F, 'a'})),
                       kEndOfFile},
        DamagedExample{"wide string longer than the file",
                       ImageWithList0(Bytes({1, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F})),
                       kEndOfFile},
        DamagedExample{"wide string with an odd byte over",
                       kFreshHeader + Bytes({1, 0, 0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}), kEndOfFile},
        DamagedExample{"three bytes", Bytes({2, 0, 0}), kEndOfFile}),
    testing::ExampleName<DamagedExample>);

// Files that break the collection's invariants load repaired: nothing they
// hold is dropped, and list 0 is a text list and list 1 a file list.
struct RepairExample {
  const char* what;
  std::string image;
  std::vector<ListContents> lists;
};

class InvariantRepairTest : public ::testing::TestWithParam<RepairExample> {};

TEST_P(InvariantRepairTest, LoadsEverythingWithTextAndFileListsFirst) {
  CSTWDoc doc;
  doc.Deserialize(GetParam().image);
  EXPECT_EQ(Contents(doc), GetParam().lists) << GetParam().what;
  EXPECT_EQ(doc.Current(), 0);
}

// These stand in for a list that is missing from its fixed place; a default is added rather than
// another list moved or converted.
const ListContents kDefaultText{kTextList, "Texts Clipboard", {}};
const ListContents kDefaultFiles{kFileList, "Files Clipboard", {}};

// The file gives as many lists as the largest of its list count, kinds and names. A missing kind
// or an unknown one, such as 7, becomes text, a missing name becomes the default for the kind, and
// missing items leave the list empty. Defaults then fill the first two places: files f, texts t
// becomes default texts, f, t, while two text lists a, b become a, default files, b.
INSTANTIATE_TEST_SUITE_P(
    Format, InvariantRepairTest,
    ::testing::Values(
        RepairExample{"no lists at all (N = 0)", Bytes({0, 0, 0, 0, 0, 0, 0, 0}), {kDefaultText, kDefaultFiles}},
        RepairExample{"N < 0 with kinds and names", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 1, 2, 0, 1, 'a', 1, 'b'}),
                      {{kTextList, "a", {}}, {kFileList, "b", {}}}},
        RepairExample{"only a text list", Bytes({1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 't', 1, 0, 1, 'x'}),
                      {{kTextList, "t", {"x"}}, kDefaultFiles}},
        RepairExample{"only a file list", Bytes({1, 0, 0, 0, 1, 0, 1, 1, 0, 1, 'f', 1, 0, 1, 'p'}),
                      {kDefaultText, {kFileList, "f", {"p"}}}},
        RepairExample{"file list then text list",
                      Bytes({2, 0, 0, 0, 2, 0, 1, 0, 2, 0, 1, 'f', 1, 't', 1, 0, 1, 'p', 1, 0, 1, 'x'}),
                      {kDefaultText, {kFileList, "f", {"p"}}, {kTextList, "t", {"x"}}}},
        RepairExample{"two text lists",
                      Bytes({2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 1, 'a', 1, 'b', 1, 0, 1, 'x', 1, 0, 1, 'y'}),
                      {{kTextList, "a", {"x"}}, kDefaultFiles, {kTextList, "b", {"y"}}}},
        RepairExample{"more lists than kinds and names",
                      Bytes({3, 0, 0, 0, 2, 0, 0, 1, 2, 0, 1, 'a', 1, 'b', 0, 0, 0, 0, 1, 0, 1, 'z'}),
                      {{kTextList, "a", {}}, {kFileList, "b", {}}, {kTextList, "Texts Clipboard", {"z"}}}},
        RepairExample{"more kinds than lists and names",
                      Bytes({2, 0, 0, 0, 3, 0, 0, 1, 1, 2, 0, 1, 'a', 1, 'b', 0, 0, 0, 0}),
                      {{kTextList, "a", {}}, {kFileList, "b", {}}, {kFileList, "Files Clipboard", {}}}},
        RepairExample{"more names than kinds and lists",
                      Bytes({2, 0, 0, 0, 2, 0, 0, 1, 3, 0, 1, 'a', 1, 'b', 1, 'c', 0, 0, 0, 0}),
                      {{kTextList, "a", {}}, {kFileList, "b", {}}, {kTextList, "c", {}}}},
        RepairExample{"a kind neither text nor files",
                      Bytes({3, 0, 0, 0, 3, 0, 0, 1, 7, 3, 0, 1, 'a', 1, 'b', 1, 'c', 0, 0, 0, 0, 1, 0, 1, 'k'}),
                      {{kTextList, "a", {}}, {kFileList, "b", {}}, {kTextList, "c", {"k"}}}}),
    testing::ExampleName<RepairExample>);

}  // namespace
}  // namespace stw
