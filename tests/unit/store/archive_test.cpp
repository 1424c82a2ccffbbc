#include <gtest/gtest.h>

#include <string>

#include "store/archive_reader.h"
#include "store/archive_writer.h"
#include "store_test_support.h"

namespace stw {
namespace {

using testing::Bytes;

TEST(ArchiveTest, StringsRoundTripAtEveryPrefixBoundary) {
  for (std::size_t length : {0, 1, 0xFE, 0xFF, 0x100, 0xFFFD, 0xFFFE, 0xFFFF, 0x10000, 0x12345}) {
    const std::string text(length, static_cast<char>(length & 0xFF));
    std::string image;
    WriteString(image, text);
    EXPECT_EQ(image.size(), StringSize(text)) << length;
    image += "tail";
    ArchiveReader in(image);
    EXPECT_EQ(in.ReadString(), text) << length;
    EXPECT_EQ(in.ReadBytes(4), "tail") << length;
  }
}

TEST(ArchiveTest, CountsRoundTripAtTheirBoundary) {
  for (std::size_t count : {0, 1, 0xFFFE, 0xFFFF, 0x10000, 0x7FFFFFF0}) {
    std::string image;
    WriteCount(image, count);
    EXPECT_EQ(image.size(), CountSize(count)) << count;
    ArchiveReader in(image);
    EXPECT_EQ(in.ReadCount(), count);
  }
}

TEST(ArchiveTest, NumbersAreLittleEndianAndSigned) {
  std::string image;
  WriteInt32(image, -2);
  WriteInt32(image, 0x01020304);
  EXPECT_EQ(image, Bytes({0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
  ArchiveReader in(image);
  EXPECT_EQ(in.ReadInt32(), -2);
  EXPECT_EQ(in.ReadInt32(), 0x01020304);
  EXPECT_THROW(in.ReadInt32(), ArchiveError);
}

TEST(ArchiveTest, RoomIsCheckedBeforeAnythingIsReserved) {
  const std::string image(10, 'x');
  ArchiveReader in(image);
  EXPECT_NO_THROW(in.RequireRoomFor(5, 2));
  EXPECT_THROW(in.RequireRoomFor(6, 2), ArchiveError);
  EXPECT_THROW(in.RequireRoomFor(0xFFFFFFFFFFFFFFFF, 1), ArchiveError);
}

}  // namespace
}  // namespace stw
