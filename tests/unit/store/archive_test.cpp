/*
 * Pins the byte format of strings, counts and numbers by writing them through an ArchiveWriter
 * into a string image and reading them back through an ArchiveReader over the same bytes. The
 * writer gathers small pieces, so an image is complete only after Flush. Further cases cover reads
 * and size claims that exceed the bytes left, and the pieces in which a sink receives its data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/archive_reader.h"
#include "store/archive_writer.h"
#include "store_test_support.h"

namespace stw {
namespace {

using testing::Bytes;

TEST(ArchiveTest, StringsRoundTripAtEveryPrefixBoundary) {
  for (std::size_t length : {0, 1, 0xFE, 0xFF, 0x100, 0xFFFD, 0xFFFE, 0xFFFF, 0x10000, 0x12345}) {
    const std::string text(length, static_cast<char>('a' + length % 26));
    std::string image;
    StringSink sink(image);
    ArchiveWriter out(sink);
    out.WriteString(text);
    // Bytes written straight after the string show that the reader stops exactly at its end.
    out.WriteBytes("tail");
    out.Flush();
    EXPECT_EQ(image.size(), StringSize(text) + 4) << length;
    MemorySource source(image);
    ArchiveReader in(source);
    EXPECT_EQ(in.ReadString(), text) << length;
    EXPECT_EQ(in.ReadBytes(4), "tail") << length;
  }
}

TEST(ArchiveTest, CountsRoundTripAtTheirBoundary) {
  // 0xFFFF marks the longer form, so 0xFFFE is the last count that fits in two bytes and 0xFFFF
  // itself takes six.
  for (std::size_t count : {0, 1, 0xFFFE, 0xFFFF, 0x10000, 0x7FFFFFF0}) {
    std::string image;
    StringSink sink(image);
    ArchiveWriter out(sink);
    out.WriteCount(count);
    out.Flush();
    EXPECT_EQ(image.size(), CountSize(count)) << count;
    MemorySource source(image);
    ArchiveReader in(source);
    EXPECT_EQ(in.ReadCount(), count);
  }
}

TEST(ArchiveTest, NumbersAreLittleEndianAndSigned) {
  std::string image;
  StringSink sink(image);
  ArchiveWriter out(sink);
  out.WriteInt32(-2);
  out.WriteInt32(0x01020304);
  out.Flush();
  EXPECT_EQ(image, Bytes({0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
  MemorySource source(image);
  ArchiveReader in(source);
  EXPECT_EQ(in.ReadInt32(), -2);
  EXPECT_EQ(in.ReadInt32(), 0x01020304);
  EXPECT_THROW(in.ReadInt32(), ArchiveError);
}

TEST(ArchiveTest, RoomIsCheckedBeforeAnythingIsReserved) {
  MemorySource source(std::string_view("0123456789"));
  ArchiveReader in(source);
  // Ten bytes are left: 5 * 2 just fits, 6 * 2 does not.
  EXPECT_NO_THROW(in.RequireRoomFor(5, 2));
  EXPECT_THROW(in.RequireRoomFor(6, 2), ArchiveError);
  EXPECT_THROW(in.RequireRoomFor(0xFFFFFFFFFFFFFFFF, 1), ArchiveError);
}

// Records the pieces the writer hands over.
class PieceSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { pieces.emplace_back(bytes); }
  std::vector<std::string> pieces;
};

TEST(ArchiveTest, SmallPiecesAreGatheredAndLargeOnesPassStraightThrough) {
  PieceSink sink;
  ArchiveWriter out(sink);
  for (int i = 0; i < 1000; ++i) out.WriteString("abc");
  EXPECT_TRUE(sink.pieces.empty());
  const std::string large(1 << 20, 'L');
  out.WriteString(large);
  out.WriteCount(7);
  out.Flush();
  ASSERT_EQ(sink.pieces.size(), 3u);
  // Each "abc" takes 1 + 3 bytes, which makes 4000; the other 7 are the length prefix of the large
  // string, gathered before its text is handed over unbuffered.
  EXPECT_EQ(sink.pieces[0].size(), 4000u + 7);
  EXPECT_TRUE(sink.pieces[1] == large);
  EXPECT_EQ(sink.pieces[2], Bytes({7, 0}));
}

}  // namespace
}  // namespace stw
