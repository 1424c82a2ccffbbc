/*
 * Checks area-averaged scaling of pictures and the sizes worked out for thumbnails. Small pictures
 * are written as packed RGBA numbers, scaled, packed again and compared exactly with tables worked
 * out by hand. Random pictures are instead compared channel by channel with a slow floating-point
 * model built from the overlap of source and target rectangles. Both ways expect colour to be
 * weighted by alpha, so that transparent pixels leave no tint. Thumbnail sizes are checked on
 * their own, without pixels.
 */
#include "picture/downscale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "picture_values.h"

namespace stw {
namespace {

using testing::PixelValues;
using testing::RgbaFromValues;
using testing::PrintTo;

// Appends the same four bytes width * height times, in the R, G, B, A order that PixelValues packs
// from the top byte down. A width or height of 0 gives no pixels.
Rgba Uniform(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  Rgba picture{width, height, {}};
  for (int i = 0; i < width * height; ++i) picture.pixels.insert(picture.pixels.end(), {r, g, b, a});
  return picture;
}

struct UniformCase {
  int from_width, from_height, to_width, to_height;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside
// UniformCase. The shared PrintTo template takes only types with a `what`, which this one lacks.
void PrintTo(const UniformCase& c, std::ostream* out) {
  *out << c.from_width << " x " << c.from_height << " to " << c.to_width << " x " << c.to_height;
}

// The leading :: is needed: inside stw, plain testing means stw::testing, which holds the picture
// helpers.
class UniformDownscaleTest : public ::testing::TestWithParam<UniformCase> {};

// Whole, fractional and uneven steps, and a step up.
TEST_P(UniformDownscaleTest, KeepsTheColour) {
  const UniformCase& c = GetParam();
  const Rgba out = DownscaleAreaAverage(Uniform(c.from_width, c.from_height, 200, 17, 99, 255), c.to_width, c.to_height);
  EXPECT_EQ(out.width, c.to_width);
  EXPECT_EQ(out.height, c.to_height);
  // The average of equal pixels must be that pixel, without drift even where a step is 1920 / 171,
  // about 11.23 source pixels. 200, 17, 99, 255 pack to C8, 11, 63, FF.
  EXPECT_EQ(PixelValues(out), std::vector<std::uint32_t>(static_cast<std::size_t>(c.to_width) * c.to_height, 0xC81163FF));
}

TEST_P(UniformDownscaleTest, KeepsAHalfTransparentColour) {
  const UniformCase& c = GetParam();
  const Rgba out = DownscaleAreaAverage(Uniform(c.from_width, c.from_height, 10, 250, 3, 77), c.to_width, c.to_height);
  // Weighting by alpha 77 and dividing by the summed weights must give back 10, 250 and 3 exactly,
  // and alpha must stay 77 (0x4D).
  EXPECT_EQ(PixelValues(out), std::vector<std::uint32_t>(static_cast<std::size_t>(c.to_width) * c.to_height, 0x0AFA034D));
}

INSTANTIATE_TEST_SUITE_P(Sizes, UniformDownscaleTest,
                         ::testing::Values(UniformCase{2, 2, 1, 1}, UniformCase{8, 6, 4, 3}, UniformCase{7, 5, 3, 2},
                                           UniformCase{100, 100, 33, 17}, UniformCase{1920, 1080, 171, 96},
                                           UniformCase{5, 5, 5, 5}, UniformCase{1, 1, 3, 2}));

struct AverageCase {
  const char* what;
  Rgba source;
  int width, height;
  std::vector<std::uint32_t> expected;
};

// Results round to the nearest byte, here with 127.5 going up. In the first case red is (0 + 255 +
// 100 + 0) / 4 = 88.75, so 0x59. An opaque and a clear pixel give alpha 127.5, so 0x80, while red
// stays 0xFF because the clear pixel weighs nothing. With alphas 64 and 192, red is 255 * 64 / 256
// = 63.75, so 0x40, and blue is 191.25, so 0xBF.
const AverageCase kAverageCases[] = {
    {"2 x 2 to one pixel: the mean",
     RgbaFromValues(2, 2, {0x000000FF, 0xFFFFFFFF, 0x640000FF, 0x006400FF}), 1, 1, {0x595940FF}},
    {"two columns to one", RgbaFromValues(2, 1, {0x100000FF, 0x300000FF}), 1, 1, {0x200000FF}},
    {"two rows to one", RgbaFromValues(1, 2, {0x001000FF, 0x003000FF}), 1, 1, {0x002000FF}},
    // Target pixels cover 1.5 source pixels: (0 + 90 / 2) / 1.5 and (90 / 2 + 180) / 1.5.
    {"three columns to two: the middle one is shared",
     RgbaFromValues(3, 1, {0x000000FF, 0x5A0000FF, 0xB40000FF}), 2, 1, {0x1E0000FF, 0x960000FF}},
    {"three rows to two: the middle one is shared",
     RgbaFromValues(1, 3, {0x000000FF, 0x00005AFF, 0x0000B4FF}), 1, 2, {0x00001EFF, 0x000096FF}},
    {"a transparent pixel lends no colour", RgbaFromValues(2, 1, {0xFF0000FF, 0x00FF0000}), 1, 1, {0xFF000080}},
    {"colours weighted by their alpha",
     RgbaFromValues(2, 1, {0xFF000040, 0x0000FFC0}), 1, 1, {0x4000BF80}},
    {"nothing but transparency", RgbaFromValues(2, 2, {0xFF000000, 0x00FF0000, 0x0000FF00, 0xFFFFFF00}), 1, 1, {0}},
    {"each corner of 4 x 4 to 2 x 2",
     RgbaFromValues(4, 4, {0x100000FF, 0x100000FF, 0x200000FF, 0x200000FF,  //
                       0x100000FF, 0x100000FF, 0x200000FF, 0x200000FF,  //
                       0x300000FF, 0x300000FF, 0x400000FF, 0x400000FF,  //
                       0x300000FF, 0x300000FF, 0x400000FF, 0x400000FF}),
     2, 2, {0x100000FF, 0x200000FF, 0x300000FF, 0x400000FF}},
    {"sizes below 1 count as 1", RgbaFromValues(2, 1, {0x100000FF, 0x300000FF}), 0, -5, {0x200000FF}},
};

class AverageTest : public ::testing::TestWithParam<AverageCase> {};

TEST_P(AverageTest, GivesTheAreaAverage) {
  const AverageCase& c = GetParam();
  EXPECT_EQ(PixelValues(DownscaleAreaAverage(c.source, c.width, c.height)), c.expected);
}

// GoogleTest needs unique names within a suite, so two descriptions must differ in more than
// punctuation, which NameFromWhat turns into '_'.
INSTANTIATE_TEST_SUITE_P(Cases, AverageTest, ::testing::ValuesIn(kAverageCases),
                         testing::NameFromWhat());

TEST(DownscaleAreaAverageTest, AnEmptySourceGivesAnEmptyPicture) {
  const Rgba out = DownscaleAreaAverage(Rgba{}, 10, 10);
  // With nothing to average, the requested 10 x 10 gives way to 0 x 0 rather than 100 blank
  // pixels.
  EXPECT_EQ(out.width, 0);
  EXPECT_EQ(out.height, 0);
  EXPECT_TRUE(out.pixels.empty());
}

// The same average worked out pixel by pixel in doubles, straight from the
// areas: each target pixel is the rectangle [x * sw / w, (x + 1) * sw / w) by
// the like in height, and each source pixel counts by its overlap with it.
std::vector<double> ReferencePixel(const Rgba& source, int width, int height, int x, int y) {
  // Working in double keeps fractional edges. For 3 columns to 2, x = 0 covers [0, 1.5), so source
  // column 1 counts by min(1.5, 2) - max(0, 1) = 0.5.
  const double x0 = static_cast<double>(x) * source.width / width, x1 = static_cast<double>(x + 1) * source.width / width;
  const double y0 = static_cast<double>(y) * source.height / height,
               y1 = static_cast<double>(y + 1) * source.height / height;
  double sums[4] = {};
  for (int sy = 0; sy < source.height; ++sy) {
    const double dy = std::min<double>(y1, sy + 1) - std::max<double>(y0, sy);
    // Zero or less means the row lies outside the target pixel. Without both skips, two negative
    // overlaps would multiply into a positive weight.
    if (dy <= 0) continue;
    for (int sx = 0; sx < source.width; ++sx) {
      const double dx = std::min<double>(x1, sx + 1) - std::max<double>(x0, sx);
      if (dx <= 0) continue;
      const std::uint8_t* p = source.pixels.data() + (static_cast<std::size_t>(sy) * source.width + sx) * 4;
      const double weight = dx * dy * p[3];
      for (int c = 0; c < 3; ++c) sums[c] += p[c] * weight;
      sums[3] += weight;
    }
  }
  const double area = (x1 - x0) * (y1 - y0);
  // Colour is divided by the summed alpha weights, so a wholly transparent area must leave before
  // that division by zero. Alpha is divided by the plain area, since clear pixels do lower it.
  if (sums[3] == 0) return {0, 0, 0, 0};
  return {sums[0] / sums[3], sums[1] / sums[3], sums[2] / sums[3], sums[3] / area};
}

TEST(DownscaleAreaAverageTest, AgreesWithAnAverageWorkedOutFromTheAreas) {
  // The fixed seed makes each run draw the same pictures, so a failure can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 40; ++round) {
    const int sw = 1 + static_cast<int>(random() % 23), sh = 1 + static_cast<int>(random() % 23);
    // The target side is between 1 and the source side, so these rounds shrink or keep a side but
    // never enlarge it.
    const int w = 1 + static_cast<int>(random() % sw), h = 1 + static_cast<int>(random() % sh);
    Rgba source{sw, sh, {}};
    for (int i = 0; i < sw * sh * 4; ++i) source.pixels.push_back(static_cast<std::uint8_t>(random()));
    // Some fully transparent pixels, as cut-outs have.
    for (int i = 3; i < sw * sh * 4; i += 4 * 5) source.pixels[i] = 0;
    const Rgba out = DownscaleAreaAverage(source, w, h);
    // A wrong size ends the test here, before the loops below index into out.pixels.
    ASSERT_EQ(out.pixels.size(), static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::vector<double> expected = ReferencePixel(source, w, h, x, y);
        const std::uint8_t* got = out.pixels.data() + (static_cast<std::size_t>(y) * w + x) * 4;
        for (int c = 0; c < 4; ++c) {
          // Rounding to a byte moves a value by up to 0.5; the extra 0.01 leaves room for
          // floating-point error.
          EXPECT_NEAR(got[c], expected[c], 0.51) << sw << "x" << sh << " to " << w << "x" << h << " pixel " << x << ","
                                                 << y << " channel " << c;
        }
      }
    }
  }
}

struct ThumbnailCase {
  int width, height, max_height;
  PictureSize expected;
};

void PrintTo(const ThumbnailCase& c, std::ostream* out) {
  *out << c.width << " x " << c.height << " at most " << c.max_height << " high";
}

class ThumbnailSizeTest : public ::testing::TestWithParam<ThumbnailCase> {};

TEST_P(ThumbnailSizeTest, KeepsTheProportions) {
  const ThumbnailCase& c = GetParam();
  EXPECT_EQ(ThumbnailSize(c.width, c.height, c.max_height), c.expected);
}

// The width follows the height and rounds to nearest: 1920 * 96 / 1080 = 170.67 gives 171.
// Pictures already low enough keep their size, however wide. A side never falls below 1: 10 * 96 /
// 10000 is about 0.1 but gives 1. A maximum height of 0 acts as 1, so 300 x 200 becomes 1.5,
// rounded to 2, by 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ThumbnailSizeTest,
    ::testing::Values(ThumbnailCase{1920, 1080, 96, {171, 96}}, ThumbnailCase{3840, 2160, 96, {171, 96}},
                      ThumbnailCase{1080, 1920, 96, {54, 96}}, ThumbnailCase{97, 97, 96, {96, 96}},
                      ThumbnailCase{96, 96, 96, {96, 96}}, ThumbnailCase{50, 40, 96, {50, 40}},
                      ThumbnailCase{10000, 10, 96, {10000, 10}}, ThumbnailCase{10, 10000, 96, {1, 96}},
                      ThumbnailCase{300, 200, 0, {2, 1}}, ThumbnailCase{0, 0, 96, {1, 1}}));

}  // namespace
}  // namespace stw
