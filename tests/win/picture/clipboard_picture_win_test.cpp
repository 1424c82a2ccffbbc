/*
 * Checks the conversion between clipboard picture blocks and PNG in both directions. DIB blocks
 * become PNGs, which are decoded again and compared pixel by pixel, while a block that is already
 * a PNG must come through byte for byte. Bytes that do not fit their format name must give
 * nothing, and a PNG must spread into blocks that all hold the same picture.
 */
#include "picture/clipboard_picture_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dib_builder.h"
#include "picture/dib.h"
#include "picture/png_codec_win.h"
#include "picture_values.h"
#include "png_builder.h"

namespace stw {
namespace {

using testing::NameFromWhat;
using testing::PixelValues;
using testing::RgbaFromValues;
using testing::PrintTo;

// The values read as red, green, blue, alpha. The third is blue with alpha 0, a colour that would
// be lost if a conversion multiplied by alpha on the way.
const Rgba kWithAlpha = RgbaFromValues(3, 2, {0xFF0000FF, 0x00FF0080, 0x0000FF00, 0x12345678, 0x9ABCDEF0, 0x01020304});
const Rgba kOpaque = RgbaFromValues(2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x808080FF});

// Gives an empty list for a missing PNG and for one that does not decode. The expected lists are
// not empty, so either failure shows as a mismatch.
std::vector<std::uint32_t> DecodedPixels(const std::optional<std::string>& png) {
  if (!png) return {};
  const std::optional<Rgba> picture = DecodePng(*png);
  return picture ? PixelValues(*picture) : std::vector<std::uint32_t>{};
}

struct CopyCase {
  const char* what;
  ClipboardPictureFormat format;
  std::string bytes;
  std::vector<std::uint32_t> expected;
};

// Uses the two pictures above, which are initialised first because they stand earlier in the file.
// In the 8-bit case the row {1, 0} picks the palette's second colour, then its first, so a reader
// that ignored the indices would swap them.
const CopyCase kCopyCases[] = {
    {"CF_DIBV5 with alpha", ClipboardPictureFormat::kDibV5, DibV5FromRgba(kWithAlpha), PixelValues(kWithAlpha)},
    {"CF_DIB with alpha in the fourth byte", ClipboardPictureFormat::kDib, DibFromRgba(kWithAlpha),
     PixelValues(kWithAlpha)},
    {"CF_DIB of 24 bits", ClipboardPictureFormat::kDib,
     testing::BuildDib({.width = 2, .height = 1, .bit_count = 24, .rows = {{0x102030, 0x405060}}}),
     {0x102030FF, 0x405060FF}},
    {"CF_DIB of 8 bits", ClipboardPictureFormat::kDib,
     testing::BuildDib({.width = 2, .height = -1, .bit_count = 8, .colours_used = 2, .palette = {0xABCDEF, 0x012345},
                        .rows = {{1, 0}}}),
     {0x012345FF, 0xABCDEFFF}},
    {"a DIB under the other format's name", ClipboardPictureFormat::kDib, DibV5FromRgba(kOpaque), PixelValues(kOpaque)},
};

class PngFromClipboardPictureTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PngFromClipboardPictureTest, GivesAPngOfThePicture) {
  EXPECT_EQ(DecodedPixels(PngFromClipboardPicture(GetParam().format, GetParam().bytes)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, PngFromClipboardPictureTest, ::testing::ValuesIn(kCopyCases), NameFromWhat());

TEST(PngFromClipboardPictureTest, KeepsAPngAsItIs) {
  const std::string png = testing::BuildPng(
      {.width = 1, .height = 1, .colour_type = 2, .rows = {std::string("\x01\x02\x03", 3)}});
  EXPECT_EQ(PngFromClipboardPicture(ClipboardPictureFormat::kPng, png), png);
}

TEST(PngFromClipboardPictureTest, LeavesOutBytesAfterThePng) {
  const std::optional<std::string> png = EncodePng(kWithAlpha);
  ASSERT_TRUE(png.has_value());
  // A clipboard block can be larger than the data put in it, so the eleven zero bytes must be cut
  // off and the PNG before them kept exactly.
  EXPECT_EQ(PngFromClipboardPicture(ClipboardPictureFormat::kPng, *png + std::string(11, '\0')), *png);
}

struct RefusedCase {
  const char* what;
  ClipboardPictureFormat format;
  std::string bytes;
};

// 40 bytes of a PNG are its signature (8), its header chunk (25) and 7 bytes of what follows. 50
// bytes of the DIB leave, after a header of at least 40, at most 10 of the 16 bytes that four
// pixels need.
const RefusedCase kRefusedCases[] = {
    {"a PNG that does not decode", ClipboardPictureFormat::kPng, EncodePng(kOpaque).value_or("").substr(0, 40)},
    {"a DIB under the PNG name", ClipboardPictureFormat::kPng, DibFromRgba(kOpaque)},
    {"a PNG under a DIB name", ClipboardPictureFormat::kDibV5, EncodePng(kOpaque).value_or("")},
    {"a DIB cut short", ClipboardPictureFormat::kDib, DibFromRgba(kOpaque).substr(0, 50)},
    {"nothing", ClipboardPictureFormat::kDibV5, ""},
};

class PngFromClipboardPictureRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PngFromClipboardPictureRefusedTest, GivesNothing) {
  EXPECT_FALSE(PngFromClipboardPicture(GetParam().format, GetParam().bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(Bytes, PngFromClipboardPictureRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         NameFromWhat());

TEST(ClipboardBlocksFromPngTest, EveryBlockHoldsThePicture) {
  const std::optional<std::string> png = EncodePng(kWithAlpha);
  ASSERT_TRUE(png.has_value());
  const std::optional<ClipboardPictureBlocks> blocks = ClipboardBlocksFromPng(*png);
  ASSERT_TRUE(blocks.has_value());
  EXPECT_EQ(blocks->png, *png);
  const std::optional<Rgba> from_dibv5 = RgbaFromDib(blocks->dibv5);
  const std::optional<Rgba> from_dib = RgbaFromDib(blocks->dib);
  ASSERT_TRUE(from_dibv5.has_value());
  ASSERT_TRUE(from_dib.has_value());
  // Both DIB blocks are compared with the alpha included, so the plain CF_DIB has to carry it too.
  EXPECT_EQ(PixelValues(*from_dibv5), PixelValues(kWithAlpha));
  EXPECT_EQ(PixelValues(*from_dib), PixelValues(kWithAlpha));
}

TEST(ClipboardBlocksFromPngTest, RefusesWhatDoesNotDecode) {
  EXPECT_FALSE(ClipboardBlocksFromPng("not a picture").has_value());
}

}  // namespace
}  // namespace stw
