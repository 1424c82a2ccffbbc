/*
 * Checks reading a picture's size from the start of a PNG and cutting off bytes that follow its
 * end chunk. Inputs are assembled in memory from a signature and chunks, then damaged in one place
 * per case. A bad header must give no size, whereas bytes whose end chunk can't be reached must
 * come back whole.
 */
#include "picture/png_chunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "picture_values.h"
#include "png_builder.h"

namespace stw {
namespace {

using testing::BigEndian32;
using testing::kPngSignature;
using testing::PngChunk;
using testing::PngHeaderChunk;
using testing::PrintTo;

// The chunk takes 25 bytes: 4 of length, 4 of type, 13 of data and 4 of CRC. With the 8-byte
// signature the header ends at byte 33.
std::string Ihdr(std::uint32_t width, std::uint32_t height) { return PngHeaderChunk(width, height, 8, 6); }

// "xyz" is no zlib stream, so this picture can't be decoded; it serves tests that need only the
// chunk framing. Its length is 33 + 15 + 12 = 60 bytes.
std::string Png(std::uint32_t width, std::uint32_t height) {
  return kPngSignature + Ihdr(width, height) + PngChunk("IDAT", "xyz") + PngChunk("IEND", "");
}

struct SizeCase {
  const char* what;
  std::string png;
  std::optional<PictureSize> expected;
};

// Several cases are near misses. Cutting at 29 removes just the header's CRC, the gAMA chunk has
// 13 data bytes like a real header, and "xx" keeps the input with changed line ends above 33
// bytes, so its length alone doesn't rule it out.
const SizeCase kSizeCases[] = {
    {"full HD", Png(1920, 1080), PictureSize{1920, 1080}},
    {"one pixel", Png(1, 1), PictureSize{1, 1}},
    {"over the cap, still reported", Png(100000, 100000), PictureSize{100000, 100000}},
    {"the largest side PNG allows", Png(0x7FFFFFFF, 1), PictureSize{0x7FFFFFFF, 1}},
    {"the header alone", kPngSignature + Ihdr(3, 4), PictureSize{3, 4}},
    {"the header short of its CRC", (kPngSignature + Ihdr(3, 4)).substr(0, 29), std::nullopt},
    {"nothing", "", std::nullopt},
    {"another signature", "\x89PNX\r\n\x1a\n" + Ihdr(3, 4), std::nullopt},
    {"a signature whose line ends were changed", "\x89PNG\n\x1a\n" + Ihdr(3, 4) + "xx", std::nullopt},
    {"another chunk first", kPngSignature + PngChunk("gAMA", "0123456789abc") + Ihdr(3, 4), std::nullopt},
    {"a header 12 bytes long", kPngSignature + PngChunk("IHDR", BigEndian32(3) + BigEndian32(4) + "abcd"), std::nullopt},
    {"width 0", Png(0, 4), std::nullopt},
    {"height 0", Png(3, 0), std::nullopt},
    {"a width past 2^31 - 1", Png(0x80000000, 4), std::nullopt},
    {"a height past 2^31 - 1", Png(3, 0xFFFFFFFF), std::nullopt},
};

class PngSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PngSizeTest, ReadsTheHeader) { EXPECT_EQ(PngSize(GetParam().png), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, PngSizeTest, ::testing::ValuesIn(kSizeCases),
                         testing::NameFromWhat());

struct TrimCase {
  const char* what;
  std::string bytes;
  std::size_t expected_size;
};

// Must stay above kTrimCases, which copies it: globals in one file are initialised in order of
// definition.
const std::string kWhole = Png(2, 2);

// Sizes of inputs kept whole are sums of their parts. In the overlong chunk case, 33 is signature
// and header, 11 is the length field plus "IDATxyz", and 12 is the empty end chunk.
const TrimCase kTrimCases[] = {
    {"a PNG alone", kWhole, kWhole.size()},
    {"bytes after the end", kWhole + std::string(13, '\0'), kWhole.size()},
    {"a second PNG after the end", kWhole + kWhole, kWhole.size()},
    {"no end chunk: kept whole", kPngSignature + Ihdr(2, 2) + PngChunk("IDAT", "xyz") + "tail", 33 + 15 + 4},
    {"a chunk longer than the bytes: kept whole", kPngSignature + Ihdr(2, 2) + BigEndian32(1000) + "IDATxyz" + PngChunk("IEND", ""),
     33 + 11 + 12},
    {"a chunk length past 2^31 - 1: kept whole", kPngSignature + BigEndian32(0xFFFFFFF0) + "IEND" + std::string(20, '\0'),
     8 + 8 + 20},
    {"no signature: kept whole", "GIF89a" + PngChunk("IEND", "") + "xx", 6 + 12 + 2},
};

class PngWithoutTrailingBytesTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(PngWithoutTrailingBytesTest, EndsAfterTheEndChunk) {
  const std::string_view kept = PngWithoutTrailingBytes(GetParam().bytes);
  // The result must be a view into the caller's bytes, not a copy, so it is valid only while they
  // live.
  EXPECT_EQ(kept.data(), GetParam().bytes.data());
  EXPECT_EQ(kept.size(), GetParam().expected_size);
}

INSTANTIATE_TEST_SUITE_P(Cases, PngWithoutTrailingBytesTest, ::testing::ValuesIn(kTrimCases),
                         testing::NameFromWhat());

}  // namespace
}  // namespace stw
