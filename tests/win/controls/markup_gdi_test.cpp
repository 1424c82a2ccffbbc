/*
 * Runs DrawMarkupText on a memory bitmap and checks both what it measures and what it paints.
 * Measure calls it with DT_CALCRECT and keeps the rectangle and the return value, which tests
 * compare with extents taken straight from GDI. DrawAlone paints at the same origin, (10, 20), and
 * Ink turns a block of pixels into text, so two drawings can be compared and printed. DrawAlone
 * clears the shared bitmap first, so a test must read the ink it needs before drawing again.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/draw_markup_text_win.h"
#include "framework/handles_win.h"

namespace stw {
namespace {

// A 24-bit white bitmap in a memory context with the list control's font.
class MarkupGdiTest : public testing::Test {
 protected:
  void SetUp() override {
    dc_.reset(CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    // The negative height makes the rows run top down, and 32 bits per pixel leave no row padding,
    // so Pixel can index the block as y * 300 + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 300, -100, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0));
    previous_bitmap_ = SelectObject(dc_.get(), bitmap_.get());
    RECT all{0, 0, 300, 100};
    FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    base_ = MakeFont(FW_NORMAL);
    bold_ = MakeFont(FW_BOLD);
    previous_font_ = SelectObject(dc_.get(), base_.get());
  }
  void TearDown() override {
    // The fonts and the bitmap must be out of the context before their owners delete them, as GDI
    // does not delete an object that is still selected.
    SelectObject(dc_.get(), previous_font_);
    SelectObject(dc_.get(), previous_bitmap_);
  }

  static UniqueFont MakeFont(LONG weight) {
    LOGFONTA logfont{};
    // A negative height asks for the character height, without the internal leading, so the line
    // height is a different number and is measured by LineHeight.
    logfont.lfHeight = -11;
    logfont.lfWeight = weight;
    std::strcpy(logfont.lfFaceName, "Tahoma");
    return UniqueFont(CreateFontIndirectA(&logfont));
  }

  // Measures with plain GDI, independently of the markup code, and puts the previous font back so
  // that the context still holds the base font.
  SIZE Extent(HFONT font, const char* text) {
    HGDIOBJ previous = SelectObject(dc_.get(), font);
    SIZE size{};
    GetTextExtentPoint32A(dc_.get(), text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc_.get(), previous);
    return size;
  }
  int LineHeight() { return Extent(base_.get(), "\xC5y").cy; }

  // The rectangle starts with no height, so its bottom comes from the call alone. The return value
  // in last_result_ is how far the last line's top lies below the first: 0 for one line. Every
  // call overwrites it, also those made through Width.
  RECT Measure(const char* text, UINT format, int width = 280) {
    RECT rect{10, 20, 10 + width, 20};
    last_result_ = DrawMarkupText(dc_.get(), text, -1, &rect, format | DT_CALCRECT);
    return rect;
  }

  // The bitmap holds 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the bytes are swapped: a stored
  // 0x00FF0000 comes back as RGB(255, 0, 0).
  COLORREF Pixel(int x, int y) const {
    DWORD bgr = pixels_[y * 300 + x];
    return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
  }

  void Clear() {
    RECT all{0, 0, 300, 100};
    FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }

  int Width(const char* word) { return Measure(word, DT_SINGLELINE).right - 10; }

  // Draws `text` alone at (10, 20) on a cleared bitmap, `width` wide.
  void DrawAlone(const char* text, int width = 280) {
    Clear();
    RECT rect{10, 20, 10 + width, 80};
    DrawMarkupText(dc_.get(), text, -1, &rect, DT_WORDBREAK);
  }

  // The pixels of a block that are not white, row by row ('#' ink, '.' none).
  std::string Ink(int left, int top, int width, int height) const {
    std::string ink;
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) ink += Pixel(x, y) != RGB(255, 255, 255) ? '#' : '.';
      ink += '\n';
    }
    return ink;
  }
  // The ink of one line of text at (x, y), `width` wide.
  std::string LineInk(int x, int y, int width) { return Ink(x, y, width, LineHeight()); }

  static bool HasInk(const std::string& ink) { return ink.find('#') != std::string::npos; }

  // Declared first and so destroyed last, after the bitmap and the fonts that were used with it.
  UniqueMemoryDC dc_;
  UniqueBitmap bitmap_;
  // Points into the memory of bitmap_, which owns it; valid only as long as that bitmap lives.
  DWORD* pixels_ = nullptr;
  HGDIOBJ previous_bitmap_ = nullptr;
  HGDIOBJ previous_font_ = nullptr;
  UniqueFont base_;
  UniqueFont bold_;
  int last_result_ = -1;
};

TEST_F(MarkupGdiTest, BoldWordThenOneRegularSpaceThenRegularWord) {
  RECT rect = Measure("<b>bold</b> regular", DT_WORDBREAK);
  // The space stands outside the bold tag, so it is counted at the regular font's width.
  int expected = Extent(bold_.get(), "bold").cx + Extent(base_.get(), " ").cx + Extent(base_.get(), "regular").cx;
  EXPECT_EQ(rect.right, 10 + expected);
  EXPECT_EQ(rect.bottom, 20 + LineHeight());
  EXPECT_EQ(last_result_, 0);
}

TEST_F(MarkupGdiTest, BreaksAndParagraphsPlaceLinesByTheLineHeight) {
  // With a line height of 13, "two" starts at 13 after a break and at 39 / 2 = 19 after a
  // paragraph. A paragraph tag before any text adds no space, and DT_SINGLELINE overrides the
  // break.
  int h = LineHeight();
  Measure("one<br>two", DT_WORDBREAK);
  EXPECT_EQ(last_result_, h);
  Measure("one<p>two", DT_WORDBREAK);
  EXPECT_EQ(last_result_, 3 * h / 2);
  RECT rect = Measure("<p>two", DT_WORDBREAK);
  EXPECT_EQ(last_result_, 0);
  EXPECT_EQ(rect.bottom, 20 + h);
  Measure("one<br>two", DT_WORDBREAK | DT_SINGLELINE);
  EXPECT_EQ(last_result_, 0);
}

TEST_F(MarkupGdiTest, OverWideWordWidensTheRectangle) {
  // The word cannot fit in 20 pixels and is not split: the right edge moves out to the word's end.
  RECT rect = Measure("WWWWWWWWWW x", DT_WORDBREAK, 20);
  EXPECT_EQ(rect.right, 10 + Extent(base_.get(), "WWWWWWWWWW").cx);
  EXPECT_EQ(last_result_, LineHeight());  // "x" on the second line
}

TEST_F(MarkupGdiTest, DrawsInTheFontColourAndLeavesTheContextAsItWas) {
  SetTextColor(dc_.get(), RGB(0, 0, 0));
  RECT rect{0, 0, 300, 100};
  DrawMarkupText(dc_.get(), "<font color=\"#FF0000\"><b>MMMM</b></font> <u>under line</u>", -1, &rect, DT_WORDBREAK);
  int red = 0;
  int black = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 300; ++x) {
      // Only exact colours count, so smoothed edge pixels are left out; the limit of 20 just has
      // to show that each colour was really used.
      red += Pixel(x, y) == RGB(255, 0, 0);
      black += Pixel(x, y) == RGB(0, 0, 0);
    }
  }
  EXPECT_GT(red, 20);
  EXPECT_GT(black, 20);
  EXPECT_EQ(GetTextColor(dc_.get()), RGB(0, 0, 0));
  EXPECT_EQ(GetCurrentObject(dc_.get(), OBJ_FONT), base_.get());
}

TEST_F(MarkupGdiTest, NoContextOrTextDrawsNothing) {
  RECT rect{0, 0, 100, 0};
  EXPECT_EQ(DrawMarkupText(nullptr, "a<br>b", -1, &rect, DT_CALCRECT), 0);
  EXPECT_EQ(DrawMarkupText(dc_.get(), nullptr, -1, &rect, DT_CALCRECT), 0);
  // Neither refused call touched the rectangle.
  EXPECT_EQ(rect.right, 100);
  // A count shorter than the text stops the text there.
  DrawMarkupText(dc_.get(), "a<br>b", 1, &rect, DT_CALCRECT);
  EXPECT_EQ(rect.bottom, LineHeight());
}

// Emoji and other characters beyond the Basic Multilingual Plane come from
// the fonts linked to the list's face; one no font has is the default glyph.
TEST_F(MarkupGdiTest, WordsBeyondTheBmpAreDrawnByTheirOwnGlyphs) {
  const char* const words[] = {"\U0001F600", "\U0001F60E", "\U0001F680", "\U0001D400"};
  const char* const unassigned = "\U000F0001";  // private use: no font draws it
  // The widest word sets one common block size, so two ink strings differ by their pixels and
  // never just by their length.
  int cell = Width(unassigned);
  for (const char* word : words) cell = std::max(cell, Width(word));
  DrawAlone(unassigned);
  const std::string box = LineInk(10, 20, cell);
  EXPECT_TRUE(HasInk(box)) << "the default glyph stands for a character no font has";
  std::vector<std::string> inks;
  for (const char* word : words) {
    SCOPED_TRACE(word);
    EXPECT_GT(Width(word), 0);
    DrawAlone(word);
    const std::string ink = LineInk(10, 20, cell);
    EXPECT_TRUE(HasInk(ink));
    EXPECT_NE(ink, box) << ink;
    // Each word is compared with those before it, so two emoji sharing one substitute glyph would
    // fail here even if it is not the default box.
    for (const std::string& other : inks) EXPECT_NE(ink, other) << ink;
    inks.push_back(ink);
  }
}

// The word is measured and drawn by the same glyphs: Latin text after an
// emoji in one word lands exactly where the width puts its end.
TEST_F(MarkupGdiTest, AWordBeyondTheBmpAdvancesAsItsWidthSays) {
  const int b_width = Extent(base_.get(), "B").cx;
  for (const char* word : {"A\U0001F600B", "\U0001F600\U0001F680B", "\u65E5\U0001F600B"}) {
    SCOPED_TRACE(word);
    const int width = Width(word);
    // The widths are whole numbers, so "greater than the sum less one" means at least the sum of
    // the emoji and the "B".
    EXPECT_GT(width, b_width + Width("\U0001F600") - 1);
    DrawAlone(word);
    // With a width of 30 and a "B" of 7, the tail is columns 33 to 39 and the 20 columns from 40
    // on must be blank. Both are read before "B" is drawn alone, which clears the bitmap.
    const std::string tail = LineInk(10 + width - b_width, 20, b_width);
    const std::string beyond = Ink(10 + width, 20, 20, LineHeight());
    DrawAlone("B");
    EXPECT_EQ(tail, LineInk(10, 20, b_width));
    EXPECT_FALSE(HasInk(beyond)) << beyond;
  }
}

TEST_F(MarkupGdiTest, WordsBeyondTheBmpWrapWhereTheirWidthsSay) {
  const char* const word = "\U0001F600\U0001F680";
  const int width = Width(word);
  const int space = Extent(base_.get(), " ").cx;
  const std::string text = std::string(word) + " " + word + " " + word;
  // Exactly enough room for two words and the space between them, so a width even one pixel too
  // large in the wrapping would push the second word down.
  RECT rect = Measure(text.c_str(), DT_WORDBREAK, 2 * width + space);
  EXPECT_EQ(rect.right, 10 + 2 * width + space);
  EXPECT_EQ(last_result_, LineHeight());  // the third word on the second line

  DrawAlone(word);
  const std::string alone = LineInk(10, 20, width);
  DrawAlone(text.c_str(), 2 * width + space);
  EXPECT_EQ(LineInk(10, 20, width), alone);
  EXPECT_EQ(LineInk(10 + width + space, 20, width), alone);
  EXPECT_EQ(LineInk(10, 20 + LineHeight(), width), alone);
  // The rest of the second line is blank, so the third word was drawn once and nothing follows it.
  EXPECT_FALSE(HasInk(LineInk(10 + width, 20 + LineHeight(), width + space)));
}

TEST_F(MarkupGdiTest, WordsBeyondTheBmpKeepTheirColourUnderlineAndSubscript) {
  const char* const emoji = "\U0001F600";
  const int width = Width(emoji);
  DrawAlone("<font color=\"#FF0000\">\U0001F600</font>");
  int red = 0;
  int other = 0;
  for (int y = 20; y < 20 + LineHeight(); ++y) {
    for (int x = 10; x < 10 + width; ++x) {
      const COLORREF pixel = Pixel(x, y);
      if (pixel == RGB(255, 255, 255)) continue;
      // Smoothed edges are lighter reds.
      const bool reddish = GetRValue(pixel) == 255 && GetGValue(pixel) == GetBValue(pixel);
      // Red blended into white keeps red at 255 with green and blue equal, as in (255, 128, 128).
      // A grey edge such as (128, 128, 128) counts as other and shows a glyph drawn in the wrong
      // colour.
      red += reddish;
      other += !reddish;
    }
  }
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(GetTextColor(dc_.get()), RGB(0, 0, 0));

  // An underline is a row inked across the whole advance, gap included.
  const auto underlined_rows = [&](int left, int right) {
    int rows = 0;
    for (int y = 20; y < 20 + LineHeight() + 2; ++y) {
      bool full = true;
      for (int x = left; x < right; ++x) full = full && Pixel(x, y) != RGB(255, 255, 255);
      rows += full;
    }
    return rows;
  };
  const int space = Extent(base_.get(), " ").cx;
  DrawAlone("<u>\U0001F600 \U0001F600</u>");
  EXPECT_GE(underlined_rows(10, 10 + 2 * width + space), 1);
  DrawAlone("\U0001F600 \U0001F600");
  // Without the tag the space leaves a gap in each row, which proves that the row found above was
  // the underline and not the glyphs.
  EXPECT_EQ(underlined_rows(10, 10 + 2 * width + space), 0);

  // A subscript sits at the bottom of the line.
  const auto top_ink_row = [&] {
    for (int y = 20; y < 20 + LineHeight(); ++y) {
      if (HasInk(Ink(10, y, width, 1))) return y;
    }
    return -1;
  };
  DrawAlone(emoji);
  const int normal_top = top_ink_row();
  DrawAlone("<sub>\U0001F600</sub>");
  // Rows count downwards, so a greater top row means the subscript starts lower.
  EXPECT_GT(top_ink_row(), normal_top);
}

}  // namespace
}  // namespace stw
