/*
 * Sends pictures through EncodePng and DecodePng and compares the result as 32-bit pixel values,
 * so that a lost colour or alpha shows as a plain difference. Tables of named cases feed the
 * parameterised suites: round trips, decoding alone, and bytes that must give nothing. The
 * decoding cases are built byte by byte with BuildPng, which checks the decoder against layouts
 * that do not come from the encoder. The refused cases are mostly spoiled forms of one small PNG,
 * and a separate test shows that this PNG decodes when left alone. The last suite runs both calls
 * on a fresh thread and probes its COM apartment afterwards.
 */
#include "picture/png_codec_win.h"

#include <objbase.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "picture/png_chunks.h"
#include "picture_values.h"
#include "png_builder.h"

namespace stw {
namespace {

using testing::BuildPng;
using testing::NameFromWhat;
using testing::PixelValues;
using testing::PngChunk;
using testing::PngLayout;
using testing::PrintTo;
using testing::RgbaFromValues;

// Every channel different from pixel to pixel, rows unlike each other.
Rgba Gradient(int width, int height, bool with_alpha) {
  Rgba picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts keep the low eight bits, so larger pictures wrap: at x 39, y 29 red is 39 * 7 +
      // 29 = 302, stored as 46. With alpha, the first pixel gets 0 and the one to its right 31, so
      // transparent and half transparent pixels both occur.
      picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(x * 7 + y),
                                                   static_cast<std::uint8_t>(y * 13), static_cast<std::uint8_t>(x ^ y),
                                                   static_cast<std::uint8_t>(with_alpha ? x * 31 + y : 255)});
    }
  }
  return picture;
}

struct RoundTripCase {
  const char* what;
  Rgba picture;
  int colour_type;  // what the encoder was to write: 2 RGB, 6 RGBA
};

// In the transparent case the first pixel is red 0xFF with alpha 0. A codec that went through
// premultiplied alpha would store 0xFF * 0 = 0 and could not give the red back.
const RoundTripCase kRoundTripCases[] = {
    {"opaque", Gradient(40, 30, false), 2},
    {"with alpha", Gradient(40, 30, true), 6},
    {"one pixel", RgbaFromValues(1, 1, {0x12345678}), 6},
    {"transparent pixels keep their colour", RgbaFromValues(2, 1, {0xFF000000, 0x00FF0001}), 6},
    {"an odd width", Gradient(3, 5, false), 2},
    {"one row", Gradient(1000, 1, true), 6},
    {"one column, more rows than a band", Gradient(1, 300, false), 2},
};

class PngRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PngRoundTripTest, KeepsEveryPixelAndAlpha) {
  const Rgba& picture = GetParam().picture;
  const std::optional<std::string> png = EncodePng(picture);
  // ASSERT rather than EXPECT, because the following line dereferences the optional.
  ASSERT_TRUE(png.has_value());
  const std::optional<Rgba> back = DecodePng(*png);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, picture.width);
  EXPECT_EQ(back->height, picture.height);
  EXPECT_EQ(PixelValues(*back), PixelValues(picture));
}

TEST_P(PngRoundTripTest, WritesAlphaOnlyWhenThePictureHasSome) {
  const std::optional<std::string> png = EncodePng(GetParam().picture);
  ASSERT_TRUE(png.has_value());
  // Byte 25 follows the signature (8), the chunk's length and type (4 + 4), width and height (4 +
  // 4) and the bit depth (1). The size check makes the index valid.
  ASSERT_GT(png->size(), 25u);
  EXPECT_EQ((*png)[25], GetParam().colour_type);  // IHDR's colour type
  EXPECT_EQ(PngSize(*png), (PictureSize{GetParam().picture.width, GetParam().picture.height}));
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngRoundTripTest, ::testing::ValuesIn(kRoundTripCases), NameFromWhat());

struct DecodeCase {
  const char* what;
  // Rows are the raw sample bytes. Below 8 bits the pixels are packed from the top bit: the 1-bit
  // row 0xA0 is 1010 0000, so its three pixels read 1, 0, 1, which is white, black, white.
  PngLayout layout;
  std::vector<std::uint32_t> expected;  // 0xRRGGBBAA, top row first
};

// The length is passed because the data holds zero bytes, where a bare literal would end. Each
// entry takes three bytes, so index 2 starts at byte 6. It must stay above kDecodeCases, whose
// initialiser reads it.
const std::string kPalette = PngChunk("PLTE", std::string("\xFF\x00\x00\x00\x80\x00\x10\x20\x30", 9));

// What other programs put on the clipboard as "PNG": every colour type.
const DecodeCase kDecodeCases[] = {
    {"8-bit RGBA",
     {.width = 2, .height = 1, .colour_type = 6, .rows = {std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)}},
     {0x01020304, 0x05060708}},
    {"8-bit RGB",
     {.width = 1,
      .height = 2,
      .colour_type = 2,
      .rows = {std::string("\x0A\x0B\x0C", 3), std::string("\xA0\xB0\xC0", 3)}},
     {0x0A0B0CFF, 0xA0B0C0FF}},
    {"8-bit grey",
     {.width = 2, .height = 1, .colour_type = 0, .rows = {std::string("\x00\x7F", 2)}},
     {0x000000FF, 0x7F7F7FFF}},
    {"8-bit grey and alpha",
     {.width = 1, .height = 1, .colour_type = 4, .rows = {std::string("\x40\x80", 2)}},
     {0x40404080}},
    {"16-bit RGBA, the high bytes kept",
     {.width = 1,
      .height = 1,
      .bit_depth = 16,
      .colour_type = 6,
      .rows = {std::string("\x11\x00\x22\x00\x33\x00\xFF\xFF", 8)}},
     {0x112233FF}},
    {"8-bit palette",
     {.width = 3,
      .height = 1,
      .colour_type = 3,
      .rows = {std::string("\x02\x00\x01", 3)},
      .chunks_before_data = kPalette},
     {0x102030FF, 0xFF0000FF, 0x008000FF}},
    {"palette with transparency",
     {.width = 2,
      .height = 1,
      .colour_type = 3,
      .rows = {std::string("\x00\x01", 2)},
      .chunks_before_data = kPalette + PngChunk("tRNS", std::string("\x00\x80", 2))},
     {0xFF000000, 0x00800080}},
    {"1-bit grey",
     {.width = 3, .height = 1, .bit_depth = 1, .colour_type = 0, .rows = {std::string("\xA0", 1)}},
     {0xFFFFFFFF, 0x000000FF, 0xFFFFFFFF}},
};

class PngDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PngDecodeTest, GivesStraightRgba) {
  const std::optional<Rgba> picture = DecodePng(BuildPng(GetParam().layout));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, static_cast<int>(GetParam().layout.width));
  EXPECT_EQ(picture->height, static_cast<int>(GetParam().layout.height));
  EXPECT_EQ(PixelValues(*picture), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, PngDecodeTest, ::testing::ValuesIn(kDecodeCases), NameFromWhat());

std::string WithSize(std::string png, std::uint32_t width, std::uint32_t height) {
  // Width and height are the 8 bytes at offset 16, after the signature, the chunk's length and its
  // type. The replacement is as long as what it replaces, so nothing after it moves, and `png` is
  // a copy, so the caller's string stays whole.
  return png.replace(16, 8, testing::BigEndian32(width) + testing::BigEndian32(height));
}

// Defined above kRefusedCases because globals of one file are initialised in order, and that table
// cuts and alters this string.
const std::string kGood =
    BuildPng({.width = 1, .height = 1, .colour_type = 2, .rows = {std::string("\x01\x02\x03", 3)}});

struct RefusedCase {
  const char* what;
  std::string bytes;
};

// The header alone is 33 bytes: 8 of signature and 25 of IHDR (length 4, type 4, data 13, checksum
// 4).
const RefusedCase kRefusedCases[] = {
    {"nothing", ""},
    {"not a PNG", "GIF89a and so on, long enough to hold a PNG header"},
    {"the header alone", kGood.substr(0, 33)},
    {"cut in its image data", kGood.substr(0, kGood.size() - 20)},
    // Announces 4 GB of pixels in a few bytes: refused before any decoder sees it.
    {"a header over the cap", WithSize(kGood, 32768, 32768)},
    {"rows shorter than the header says",
     BuildPng({.width = 4, .height = 2, .colour_type = 2, .rows = {std::string("\x01\x02\x03", 3)}})},
};

class PngRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PngRefusedTest, GivesNothing) { EXPECT_FALSE(DecodePng(GetParam().bytes).has_value()); }

INSTANTIATE_TEST_SUITE_P(Bytes, PngRefusedTest, ::testing::ValuesIn(kRefusedCases), NameFromWhat());

// The table's own ground: the PNG it spoils decodes.
TEST(PngRefusedTest, TheUnspoiledPngDecodes) { EXPECT_TRUE(DecodePng(kGood).has_value()); }

TEST(EncodePngTest, RefusesAnEmptyPicture) { EXPECT_FALSE(EncodePng(Rgba{}).has_value()); }

TEST(EncodePngTest, RefusesPixelsThatDoNotMatchTheSize) {
  Rgba picture = Gradient(4, 4, true);
  // The 4 x 4 picture needs 64 bytes and now has 63, so an encoder that went by the size alone
  // would read past the end.
  picture.pixels.pop_back();
  EXPECT_FALSE(EncodePng(picture).has_value());
}

// The watcher thread may be in a multithreaded apartment already, or in
// none: either way the codec works, and leaves the thread as it found it.
struct ThreadCase {
  const char* what;
  bool enter_multithreaded;
};

class PngThreadTest : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(PngThreadTest, WorksAndLeavesTheApartmentAsItWas) {
  const Rgba picture = Gradient(16, 8, true);
  std::optional<Rgba> back;
  // Starts as a value that neither case expects, so a probe that never ran cannot pass.
  HRESULT entered_after = E_FAIL;
  // A new thread has not entered an apartment itself, which gives both cases a known start. The
  // join comes before the checks, so the locals captured by reference outlive the thread and are
  // read only when it has finished.
  std::thread([&] {
    const bool entered = GetParam().enter_multithreaded && SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    if (const std::optional<std::string> png = EncodePng(picture)) back = DecodePng(*png);
    // S_OK: no apartment was left behind; S_FALSE: still the thread's own one.
    entered_after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Each successful CoInitializeEx, S_FALSE included, needs its own CoUninitialize: this one
    // answers the probe, the next the thread's own entry.
    if (SUCCEEDED(entered_after)) CoUninitialize();
    if (entered) CoUninitialize();
  }).join();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(PixelValues(*back), PixelValues(picture));
  EXPECT_EQ(entered_after, GetParam().enter_multithreaded ? S_FALSE : S_OK);
}

INSTANTIATE_TEST_SUITE_P(Threads, PngThreadTest,
                         ::testing::Values(ThreadCase{"without COM", false}, ThreadCase{"multithreaded", true}),
                         NameFromWhat());

}  // namespace
}  // namespace stw
