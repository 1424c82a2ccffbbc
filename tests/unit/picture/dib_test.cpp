/*
 * Tests decoding packed DIBs to RGBA pixels and writing RGBA pictures as DIBs. BuildDib turns a
 * layout of numbers into bytes, RgbaFromDib decodes them, and the outcome is compared with the
 * pixels expected. One table of layouts feeds three tests: the exact bytes, the same with bytes
 * added, and each shorter prefix. A second table holds byte strings that must give an empty
 * optional. A third runs the two writers, whose results are decoded again and also checked field
 * by field.
 */
#include "picture/dib.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dib_builder.h"
#include "picture_values.h"

namespace stw {
namespace {

using testing::BuildDib;
using testing::DibLayout;
using testing::PixelValues;
using testing::PrintTo;

// The compression field's values under their Windows names, defined here since no Windows header
// is included. The run-length, JPEG and PNG ones appear only among the refusals.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiJpeg = 4;
constexpr std::uint32_t kBiPng = 5;
constexpr std::uint32_t kBiAlphaBitfields = 6;

// The layout's rows are in the DIB's own pixel form and the expected values in RGBA, so a 24-bit
// 0x102030 is expected as 0x102030FF. BuildDib reverses the rows for a positive height, which lets
// the same expected list serve both row orders.
struct DibCase {
  const char* what;
  DibLayout layout;
  std::vector<std::uint32_t> expected;  // 0xRRGGBBAA, top row first
};

// In the order R, G, B, A. The pixel 0x20A0B0C0 splits into alpha 20 and colour A0 B0 C0, giving
// 0xA0B0C020. In a 52-byte header BuildDib has room for the first three masks only, so there the
// same pixel is expected opaque, 0xA0B0C0FF.
const std::array<std::uint32_t, 4> kBgraMasks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
// There is no alpha mask, so pixels come out opaque. Values are scaled to a full byte and rounded:
// 0x0400 holds green 32 of 63, and 32 * 255 / 63, about 129.5, becomes 0x82.
const std::array<std::uint32_t, 4> k565Masks = {0xF800, 0x07E0, 0x001F, 0};

// Every header size, both row orders, every bit count; each row
// of pixels differs from the next, so a flipped picture fails.
const DibCase kDibCases[] = {
    {"24 bits, rows from the bottom",
     {.width = 2, .height = 2, .bit_count = 24, .rows = {{0xFF0000, 0x00FF00}, {0x0000FF, 0x102030}}},
     {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x102030FF}},
    {"24 bits, rows from the top",
     {.width = 2, .height = -2, .bit_count = 24, .rows = {{0xFF0000, 0x00FF00}, {0x0000FF, 0x102030}}},
     {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x102030FF}},
    {"24 bits, rows padded to four bytes",
     {.width = 3,
      .height = 2,
      .bit_count = 24,
      .rows = {{0x010203, 0x040506, 0x070809}, {0x0A0B0C, 0x0D0E0F, 0x101112}}},
     {0x010203FF, 0x040506FF, 0x070809FF, 0x0A0B0CFF, 0x0D0E0FFF, 0x101112FF}},
    {"24 bits with a table of colours to skip",
     {.width = 1,
      .height = 1,
      .bit_count = 24,
      .colours_used = 2,
      .palette = {0x111111, 0x222222},
      .rows = {{0xABCDEF}}},
     {0xABCDEFFF}},
    {"1 bit, nine pixels across a byte",
     {.width = 9,
      .height = 2,
      .bit_count = 1,
      .palette = {0x000000, 0xFFFFFF},
      .rows = {{1, 0, 1, 0, 0, 0, 0, 1, 1}, {0, 1, 0, 1, 1, 1, 1, 0, 0}}},
     {0xFFFFFFFF, 0x000000FF, 0xFFFFFFFF, 0x000000FF, 0x000000FF, 0x000000FF, 0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF,
      0x000000FF, 0xFFFFFFFF, 0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x000000FF, 0x000000FF}},
    {"1 bit, two colours of one's own",
     {.width = 2, .height = 1, .bit_count = 1, .colours_used = 2, .palette = {0x336699, 0xCC9933}, .rows = {{1, 0}}},
     {0xCC9933FF, 0x336699FF}},
    {"4 bits, an odd width",
     {.width = 3,
      .height = 2,
      .bit_count = 4,
      .colours_used = 3,
      .palette = {0x000000, 0x808080, 0xFF8000},
      .rows = {{2, 1, 0}, {0, 2, 1}}},
     {0xFF8000FF, 0x808080FF, 0x000000FF, 0x000000FF, 0xFF8000FF, 0x808080FF}},
    {"4 bits, all sixteen colours",
     {.width = 2,
      .height = 1,
      .bit_count = 4,
      .palette = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0x0F0E0D},
      .rows = {{15, 9}}},
     {0x0F0E0DFF, 0x000009FF}},
    {"8 bits, an index past the colours used is black",
     {.width = 4,
      .height = 1,
      .bit_count = 8,
      .colours_used = 3,
      .palette = {0xFF0000, 0x00FF00, 0x0000FF},
      .rows = {{0, 1, 2, 200}}},
     {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x000000FF}},
    {"8 bits, 0 colours used means 256",
     {.width = 1,
      .height = 2,
      .bit_count = 8,
      .palette = std::vector<std::uint32_t>(256, 0x123456),
      .rows = {{255}, {0}}},
     {0x123456FF, 0x123456FF}},
    {"16 bits uncompressed are 5-5-5",
     {.width = 3, .height = 1, .bit_count = 16, .rows = {{0x7C00, 0x03E0, 0x001F | 0x8000}}},
     {0xFF0000FF, 0x00FF00FF, 0x0000FFFF}},
    {"16 bits 5-5-5, a middle value scaled",
     {.width = 1, .height = 1, .bit_count = 16, .rows = {{0x10 << 10 | 0x08 << 5 | 0x01}}},
     {0x844208FF}},
    {"16 bits 5-6-5, masks after a 40-byte header",
     {.width = 2,
      .height = 2,
      .bit_count = 16,
      .compression = kBiBitfields,
      .masks_after = {0xF800, 0x07E0, 0x001F},
      .rows = {{0xF800, 0x07E0}, {0x001F, 0xFFFF}}},
     {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF}},
    {"16 bits 5-6-5, masks inside a 124-byte header",
     {.header_size = 124,
      .width = 2,
      .height = -1,
      .bit_count = 16,
      .compression = kBiBitfields,
      .header_masks = k565Masks,
      .rows = {{0xF800, 0x0400}}},
     {0xFF0000FF, 0x008200FF}},
    {"16 bits 4-4-4-4 with alpha",
     {.header_size = 124,
      .width = 2,
      .height = 1,
      .bit_count = 16,
      .compression = kBiBitfields,
      .header_masks = {0x0F00, 0x00F0, 0x000F, 0xF000},
      .rows = {{0x8F00, 0xF0F0}}},
     {0xFF000088, 0x00FF00FF}},
    {"32 bits uncompressed, every fourth byte 0: opaque",
     {.width = 2, .height = 2, .bit_count = 32, .rows = {{0x00112233, 0x00445566}, {0x00778899, 0x00AABBCC}}},
     {0x112233FF, 0x445566FF, 0x778899FF, 0xAABBCCFF}},
    {"32 bits uncompressed with alpha in the fourth byte",
     {.width = 2, .height = 1, .bit_count = 32, .rows = {{0x80112233, 0x00445566}}},
     {0x11223380, 0x44556600}},
    {"32 bits, three masks after a 40-byte header: no alpha",
     {.width = 1,
      .height = 2,
      .bit_count = 32,
      .compression = kBiBitfields,
      .masks_after = {0x00FF0000, 0x0000FF00, 0x000000FF},
      .rows = {{0x7F010203}, {0x00040506}}},
     {0x010203FF, 0x040506FF}},
    {"32 bits, four masks after a 40-byte header",
     {.width = 2,
      .height = 1,
      .bit_count = 32,
      .compression = kBiAlphaBitfields,
      .masks_after = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
      .rows = {{0x40010203, 0xFF040506}}},
     {0x01020340, 0x040506FF}},
    {"32 bits, masks inside a 52-byte header: no alpha",
     {.header_size = 52,
      .width = 1,
      .height = 1,
      .bit_count = 32,
      .compression = kBiBitfields,
      .header_masks = kBgraMasks,
      .rows = {{0x20A0B0C0}}},
     {0xA0B0C0FF}},
    {"32 bits, masks with alpha inside a 56-byte header",
     {.header_size = 56,
      .width = 1,
      .height = 1,
      .bit_count = 32,
      .compression = kBiBitfields,
      .header_masks = kBgraMasks,
      .rows = {{0x20A0B0C0}}},
     {0xA0B0C020}},
    {"32 bits, masks with alpha inside a 108-byte header",
     {.header_size = 108,
      .width = 2,
      .height = 2,
      .bit_count = 32,
      .compression = kBiBitfields,
      .header_masks = kBgraMasks,
      .rows = {{0x10203040, 0x50607080}, {0x90A0B0C0, 0xD0E0F000}}},
     {0x20304010, 0x60708050, 0xA0B0C090, 0xE0F000D0}},
    {"32 bits, masks with alpha inside a 124-byte header, rows from the top",
     {.header_size = 124,
      .width = 2,
      .height = -2,
      .bit_count = 32,
      .compression = kBiBitfields,
      .header_masks = kBgraMasks,
      .rows = {{0x10203040, 0x50607080}, {0x90A0B0C0, 0xD0E0F000}}},
     {0x20304010, 0x60708050, 0xA0B0C090, 0xE0F000D0}},
    {"32 bits uncompressed in a 124-byte header: its masks are not used",
     {.header_size = 124,
      .width = 1,
      .height = 1,
      .bit_count = 32,
      .compression = kBiRgb,
      .header_masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
      .rows = {{0x80112233}}},
     {0x11223380}},
    {"32 bits, red in the low byte",
     {.header_size = 124,
      .width = 1,
      .height = 1,
      .bit_count = 32,
      .compression = kBiBitfields,
      .header_masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
      .rows = {{0x40332211}}},
     {0x11223340}},
    {"32 bits, ten bits a colour",
     {.header_size = 124,
      .width = 2,
      .height = 1,
      .bit_count = 32,
      .compression = kBiBitfields,
      .header_masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
      .rows = {{0xFFFFFFFF, 0x40000000 | 0x200 << 20 | 0x100 << 10 | 0x001}}},
     {0xFFFFFFFF, 0x80400055}},
    {"32 bits with an alpha mask, alpha 0 everywhere: opaque",
     {.header_size = 124,
      .width = 2,
      .height = 1,
      .bit_count = 32,
      .compression = kBiBitfields,
      .header_masks = kBgraMasks,
      .rows = {{0x00010203, 0x00040506}}},
     {0x010203FF, 0x040506FF}},
    {"one pixel of alpha 1 keeps every alpha",
     {.header_size = 124,
      .width = 2,
      .height = 1,
      .bit_count = 32,
      .compression = kBiBitfields,
      .header_masks = kBgraMasks,
      .rows = {{0x00010203, 0x01040506}}},
     {0x01020300, 0x04050601}},
};

class DibDecodeTest : public ::testing::TestWithParam<DibCase> {};

// Scaling to eight bits is part of what the table pins down. In the ten-bit case red 0x200 is 512
// of 1023, giving 128 (0x80); green 0x100 gives 64 (0x40); blue 1 gives 0; and the two-bit alpha,
// 1 of 3, gives 85 (0x55).
TEST_P(DibDecodeTest, DecodesToTheExpectedPixels) {
  const DibCase& c = GetParam();
  const std::optional<Rgba> picture = RgbaFromDib(BuildDib(c.layout));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, c.layout.width);
  // The sign of the height gives only the row order: -2 must come back as a height of 2.
  EXPECT_EQ(picture->height, c.layout.height < 0 ? -c.layout.height : c.layout.height);
  EXPECT_EQ(PixelValues(*picture), c.expected);
}

// The clipboard's blocks may be longer than what they hold.
TEST_P(DibDecodeTest, BytesAfterTheRowsAreLeftAlone) {
  const DibCase& c = GetParam();
  // The added bytes are not zero, so rows located by counting back from the end of the buffer
  // would give other pixels.
  const std::optional<Rgba> picture = RgbaFromDib(BuildDib(c.layout) + std::string(16, '\x5A'));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(PixelValues(*picture), c.expected);
}

// Every cut short of the last row's end is refused.
TEST_P(DibDecodeTest, EveryShorterBufferIsRefused) {
  const std::string dib = BuildDib(GetParam().layout);
  // The last row's padding counts as part of it. Three 24-bit pixels take 9 bytes padded to 12, so
  // two such rows after a 40-byte header make 64 bytes, and a buffer of 63 is refused although
  // only padding is cut.
  for (std::size_t size = 0; size < dib.size(); ++size) {
    EXPECT_FALSE(RgbaFromDib(std::string_view(dib).substr(0, size)).has_value()) << "first " << size << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Dibs, DibDecodeTest, ::testing::ValuesIn(kDibCases), testing::NameFromWhat());

// Holds finished bytes, not a layout, because BuildDib follows the header size it is given: a
// claimed size of 0xFFFFFFFF would make it write that many bytes, where overwriting the field
// leaves the buffer small.
struct HostileCase {
  const char* what;
  std::string dib;
};

// A small valid picture for the table below to spoil: a 40-byte header, three pixel bytes and one
// of padding, 44 bytes in all.
DibLayout Small24() { return {.width = 1, .height = 1, .bit_count = 24, .rows = {{0x010203}}}; }

// Takes a plain function pointer, so a lambda passed here can't capture anything.
DibLayout With(DibLayout layout, void (*change)(DibLayout&)) {
  change(layout);
  return layout;
}

// Replaces four bytes in little-endian order without changing the length, so the header can claim
// what the bytes don't hold. Offsets 0, 4 and 8 are the header size, width and height. Nothing
// here checks that at + 4 stays within the string.
std::string Overwrite32(std::string dib, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
  return dib;
}

// Has to stay above kHostileCases: globals in one file are initialised in order of definition, and
// the table copies this string while it is being built.
const std::string kSmall = BuildDib(Small24());

// Some sizes sit at the limits of integer arithmetic. 65536 x 65536 is 2^32 pixels, which is 0 in
// 32 bits, and the height 0x80000000 has no positive counterpart in a signed 32-bit integer.
// Others sit at the cap: 8192 x 8192 is exactly 64 * 1024 * 1024 pixels, one less than the row
// called over the cap.
const HostileCase kHostileCases[] = {
    {"nothing", ""},
    {"a header size of 12", Overwrite32(kSmall, 0, 12)},
    {"a header size of 64", Overwrite32(kSmall, 0, 64)},
    {"a header size of 0", Overwrite32(kSmall, 0, 0)},
    {"a header size past the end", Overwrite32(kSmall, 0, 0xFFFFFFFF)},
    {"a 124-byte header longer than the bytes", Overwrite32(kSmall, 0, 124)},
    {"width 0", Overwrite32(kSmall, 4, 0)},
    {"a negative width", Overwrite32(kSmall, 4, static_cast<std::uint32_t>(-1))},
    {"height 0", Overwrite32(kSmall, 8, 0)},
    {"the most negative height", Overwrite32(kSmall, 8, 0x80000000)},
    {"65536 x 65536 in a few bytes", Overwrite32(Overwrite32(kSmall, 4, 65536), 8, 65536)},
    {"a picture over the cap whose rows would fit no buffer", Overwrite32(Overwrite32(kSmall, 4, 0x7FFFFFFF), 8, 2)},
    {"a row over the cap", Overwrite32(kSmall, 4, 64 * 1024 * 1024 + 1)},
    {"8192 x 8192 (under the cap) in a few bytes", Overwrite32(Overwrite32(kSmall, 4, 8192), 8, 8192)},
    {"rows from the top, 8192 high, in a few bytes", Overwrite32(kSmall, 8, static_cast<std::uint32_t>(-8192))},
    {"0 bits", BuildDib(With(Small24(), [](DibLayout& s) { s.bit_count = 0; }))},
    {"2 bits", BuildDib(With(Small24(), [](DibLayout& s) { s.bit_count = 2; }))},
    {"7 bits", BuildDib(With(Small24(), [](DibLayout& s) { s.bit_count = 7; }))},
    {"48 bits", BuildDib(With(Small24(), [](DibLayout& s) { s.bit_count = 48; }))},
    {"64 bits", BuildDib(With(Small24(), [](DibLayout& s) { s.bit_count = 64; }))},
    {"run-length 8 bits", BuildDib(With(Small24(), [](DibLayout& s) { s.compression = kBiRle8; }))},
    {"run-length 4 bits", BuildDib(With(Small24(), [](DibLayout& s) { s.compression = kBiRle4; }))},
    {"JPEG inside", BuildDib(With(Small24(), [](DibLayout& s) { s.compression = kBiJpeg; }))},
    {"PNG inside", BuildDib(With(Small24(), [](DibLayout& s) { s.compression = kBiPng; }))},
    {"an unknown compression", BuildDib(With(Small24(), [](DibLayout& s) { s.compression = 99; }))},
    {"bit fields on 24 bits", BuildDib(With(Small24(),
                                            [](DibLayout& s) {
                                              // The three masks are really there and fit the
                                              // pixel, so the buffer isn't short: the pairing of
                                              // bit fields with 24 bits is what must be refused.
                                              s.compression = kBiBitfields;
                                              s.masks_after = {0xFF0000, 0xFF00, 0xFF};
                                            }))},
    {"bit fields on 8 bits", BuildDib({.width = 1,
                                       .height = 1,
                                       .bit_count = 8,
                                       .compression = kBiBitfields,
                                       .masks_after = {0xE0, 0x1C, 0x03},
                                       .rows = {{0}}})},
    {"a mask of bits apart", BuildDib({.width = 1,
                                       .height = 1,
                                       .bit_count = 32,
                                       .compression = kBiBitfields,
                                       .masks_after = {0x00FF00FF, 0x0000FF00, 0xFF},
                                       .rows = {{0}}})},
    {"masks cut off", BuildDib({.width = 1, .height = 1, .bit_count = 32, .compression = kBiBitfields}).substr(0, 44)},
    {"4 billion colours used", BuildDib(With(Small24(), [](DibLayout& s) { s.colours_used = 0xFFFFFFFF; }))},
    {"more colours than the bytes hold",
     BuildDib({.width = 1, .height = 1, .bit_count = 8, .colours_used = 300, .palette = {0xFFFFFF}, .rows = {{0}}})},
    {"a 1-bit picture 65536 wide and high in a few bytes",
     Overwrite32(
         Overwrite32(BuildDib({.width = 1, .height = 1, .bit_count = 1, .palette = {0, 0xFFFFFF}, .rows = {{1}}}), 4,
                     65536),
         8, 65536)},
};

class HostileDibTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileDibTest, IsRefused) { EXPECT_FALSE(RgbaFromDib(GetParam().dib).has_value()); }

// The prefix makes these tests the suite Hostile/HostileDibTest. The plain TEST below belongs to
// HostileDibTest, so the two do not clash although their fixture classes differ, which googletest
// rejects within one suite.
INSTANTIATE_TEST_SUITE_P(Hostile, HostileDibTest, ::testing::ValuesIn(kHostileCases), testing::NameFromWhat());

// The hostile table's own ground: the picture it spoils is read.
TEST(HostileDibTest, TheUnspoiledPictureIsRead) { EXPECT_TRUE(RgbaFromDib(kSmall).has_value()); }

// header_size is both the value expected in the first field and the offset of the pixels, as
// nothing stands between the header and the rows.
struct WrittenCase {
  const char* what;
  std::string (*write)(const Rgba&);
  std::size_t header_size;
};

// Width and height differ, so swapping them shows. The third pixel keeps its blue under alpha 0,
// so a writer that multiplied colour by alpha would fail the round trip. Some alpha must stay
// above 0, since a picture with alpha 0 throughout is read as opaque.
Rgba SamplePicture() {
  return testing::RgbaFromValues(3, 2, {0xFF0000FF, 0x00FF0080, 0x0000FF00, 0x12345678, 0x9ABCDEF0, 0x01020304});
}

std::uint32_t U32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Goes from the highest byte down: 00 00 FF 00 gives 0x00FF0000. Without the cast a char of 0x80
  // or more could be negative, and its sign bits would spoil the bytes already gathered.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

const WrittenCase kWrittenCases[] = {
    {"DibV5", DibV5FromRgba, 124},
    {"Dib", DibFromRgba, 40},
};

class WrittenDibTest : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenDibTest, ReadsBackToTheSamePixels) {
  const Rgba picture = SamplePicture();
  const std::optional<Rgba> back = RgbaFromDib(GetParam().write(picture));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->pixels, picture.pixels);
}

TEST_P(WrittenDibTest, IsThirtyTwoBitsFromTheBottom) {
  const std::string dib = GetParam().write(SamplePicture());
  // An assertion, since U32At checks no bounds and would read past a shorter string. Six pixels of
  // four bytes make 24, so the whole is 148 bytes or 64.
  ASSERT_EQ(dib.size(), GetParam().header_size + 3 * 2 * 4);
  EXPECT_EQ(U32At(dib, 0), GetParam().header_size);
  EXPECT_EQ(U32At(dib, 4), 3u);
  EXPECT_EQ(U32At(dib, 8), 2u);  // positive: bottom-up
  // Two 16-bit fields read as one number: 1 plane in the low half and 32 bits per pixel in the
  // high half, 0x00200001.
  EXPECT_EQ(U32At(dib, 12), 1u | 32u << 16);
  EXPECT_EQ(U32At(dib, 20), 3u * 2 * 4);
  // The bottom row comes first, each pixel B, G, R, A.
  EXPECT_EQ(U32At(dib, GetParam().header_size), 0x78123456u);
}

INSTANTIATE_TEST_SUITE_P(Written, WrittenDibTest, ::testing::ValuesIn(kWrittenCases), testing::NameFromWhat());

// Offsets 40 to 52 hold the red, green, blue and alpha masks and 56 the colour space. They lie
// inside the 124-byte header, so the pixels still follow it directly.
TEST(DibV5FromRgbaTest, HoldsAlphaMaskAndSrgb) {
  const std::string dib = DibV5FromRgba(SamplePicture());
  EXPECT_EQ(U32At(dib, 16), kBiBitfields);
  EXPECT_EQ(U32At(dib, 40), 0x00FF0000u);
  EXPECT_EQ(U32At(dib, 44), 0x0000FF00u);
  EXPECT_EQ(U32At(dib, 48), 0x000000FFu);
  EXPECT_EQ(U32At(dib, 52), 0xFF000000u);
  EXPECT_EQ(U32At(dib, 56), 0x73524742u);  // LCS_sRGB
}

// With bit fields a 40-byte header would need its masks after it, and the pixels would no longer
// start at offset 40.
TEST(DibFromRgbaTest, IsUncompressed) { EXPECT_EQ(U32At(DibFromRgba(SamplePicture()), 16), kBiRgb); }

}  // namespace
}  // namespace stw
