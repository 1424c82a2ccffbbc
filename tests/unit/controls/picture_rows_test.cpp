/*
 * Checks the sums and wording for rows that show a picture: the thumbnail's size, the size as
 * text, the spoken name, the row's height and how many thumbnails to keep. Each is a plain
 * function of its arguments, so the tests are tables of inputs and results.
 */
#include "controls/picture_rows.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

// The tighter side sets the scale and the other is rounded to the nearest pixel: 1920 * 96 / 1080
// = 170.67 gives 171. Small pictures are not enlarged, and no side falls below 1.
TEST(PictureRowsTest, AThumbnailFitsItsBoxKeepingTheProportions) {
  struct Case {
    const char* what;
    PictureSize picture;
    PictureSize fit;
  };
  // A box 192 wide and 96 high, as at 100 %.
  const Case kCases[] = {
      {"a wide screen, limited by the height", {1920, 1080}, {171, 96}},
      {"a 4K screen the same", {3840, 2160}, {171, 96}},
      {"a tall page", {800, 3200}, {24, 96}},
      {"a panorama, limited by the width", {4000, 500}, {192, 24}},
      {"exactly twice as wide as high", {400, 200}, {192, 96}},
      {"small enough already", {64, 48}, {64, 48}},
      {"fits the height but not the width", {300, 50}, {192, 32}},
      {"a line one pixel high keeps a pixel", {10000, 1}, {192, 1}},
      {"a column one pixel wide keeps a pixel", {1, 10000}, {1, 96}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FitPicture(c.picture, 192, 96), c.fit);
  }
}

TEST(PictureRowsTest, TheSizeIsWrittenWithAMultiplicationSign) {
  EXPECT_EQ(PictureSizeText({1920, 1080}), "1920 \xC3\x97 1080");
  EXPECT_EQ(PictureSizeText({1, 65535}), "1 \xC3\x97 65535");
}

TEST(PictureRowsTest, AScreenReaderHearsWhatItIsAndItsSize) {
  EXPECT_EQ(PictureAccessibleName(PictureSize{1920, 1080}), "Picture, 1920 by 1080 pixels");
  EXPECT_EQ(PictureAccessibleName(PictureSize{1, 1}), "Picture, 1 by 1 pixels");
  EXPECT_EQ(PictureAccessibleName(std::nullopt), "Picture");
}

// The padding is added once to the larger height: 96 + 10 = 106, but 13 + 10 = 23 for a picture 8
// high.
TEST(PictureRowsTest, ARowIsAsHighAsItsThumbnailOrItsTextWithThePadding) {
  struct Case {
    PictureSize thumbnail;
    int text_height;
    int pad;
    int row;
  };
  const Case kCases[] = {
      {{171, 96}, 13, 10, 106},  // a full thumbnail at 100 %
      {{64, 8}, 13, 10, 23},     // a low picture: its line of text decides
      {{0, 0}, 13, 10, 23},      // no picture to show
      {{213, 120}, 16, 13, 133}, // at 125 %
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(PictureRowHeight(c.thumbnail, c.text_height, c.pad), c.row);
  }
}

TEST(PictureRowsTest, FewerThumbnailsAreKeptWhereEachIsLarger) {
  struct Case {
    int dpi;
    std::size_t rows;
  };
  // The count falls with the thumbnail's area: at 120 dpi, 256 * (96 / 120)^2 = 163.84, cut to
  // 163. It stays between 32 and 256.
  for (const Case& c : {Case{72, 256}, Case{96, 256}, Case{120, 163}, Case{144, 113}, Case{192, 64}, Case{480, 32}}) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(ThumbnailCacheRows(c.dpi), c.rows);
  }
}

}  // namespace
}  // namespace stw
