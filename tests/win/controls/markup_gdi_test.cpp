#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
    SelectObject(dc_.get(), previous_font_);
    SelectObject(dc_.get(), previous_bitmap_);
  }

  static UniqueFont MakeFont(LONG weight) {
    LOGFONTA logfont{};
    logfont.lfHeight = -11;
    logfont.lfWeight = weight;
    std::strcpy(logfont.lfFaceName, "Tahoma");
    return UniqueFont(CreateFontIndirectA(&logfont));
  }

  SIZE Extent(HFONT font, const char* text) {
    HGDIOBJ previous = SelectObject(dc_.get(), font);
    SIZE size{};
    GetTextExtentPoint32A(dc_.get(), text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc_.get(), previous);
    return size;
  }
  int LineHeight() { return Extent(base_.get(), "\xC5y").cy; }

  RECT Measure(const char* text, UINT format, int width = 280) {
    RECT rect{10, 20, 10 + width, 20};
    last_result_ = DrawMarkupText(dc_.get(), text, -1, &rect, format | DT_CALCRECT);
    return rect;
  }

  COLORREF Pixel(int x, int y) const {
    DWORD bgr = pixels_[y * 300 + x];
    return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
  }

  UniqueMemoryDC dc_;
  UniqueBitmap bitmap_;
  DWORD* pixels_ = nullptr;
  HGDIOBJ previous_bitmap_ = nullptr;
  HGDIOBJ previous_font_ = nullptr;
  UniqueFont base_;
  UniqueFont bold_;
  int last_result_ = -1;
};

TEST_F(MarkupGdiTest, BoldWordThenOneRegularSpaceThenRegularWord) {
  RECT rect = Measure("<b>bold</b> regular", DT_WORDBREAK);
  int expected = Extent(bold_.get(), "bold").cx + Extent(base_.get(), " ").cx + Extent(base_.get(), "regular").cx;
  EXPECT_EQ(rect.right, 10 + expected);
  EXPECT_EQ(rect.bottom, 20 + LineHeight());
  EXPECT_EQ(last_result_, 0);
}

TEST_F(MarkupGdiTest, BreaksAndParagraphsPlaceLinesByTheLineHeight) {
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
  EXPECT_EQ(rect.right, 100);
  // A count shorter than the text stops the text there.
  DrawMarkupText(dc_.get(), "a<br>b", 1, &rect, DT_CALCRECT);
  EXPECT_EQ(rect.bottom, LineHeight());
}

}  // namespace
}  // namespace stw
