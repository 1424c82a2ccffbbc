/*
 * Binds the markup layout to GDI. The three draw functions take a device context; the marked-up
 * paths wrap it in a GdiSurface, which the layout calls back to select styles, measure words and
 * draw them. The surface lives for one call, and its destruction puts the context back.
 */
#include "controls/draw_markup_text_win.h"

#include <array>
#include <cstring>
#include <string_view>

#include "controls/glyph_runs_win.h"
#include "controls/markup_layout.h"
#include "framework/handles_win.h"
#include "base/utf8.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

// The caller's DrawText format goes into the layout, and the layout's format goes back to
// DrawText, both without translation, so the bit values must match.
static_assert(markup::kDtCenter == DT_CENTER && markup::kDtRight == DT_RIGHT && markup::kDtBottom == DT_BOTTOM &&
              markup::kDtWordBreak == DT_WORDBREAK && markup::kDtSingleLine == DT_SINGLELINE &&
              markup::kDtTabStop == DT_TABSTOP && markup::kDtCalcRect == DT_CALCRECT &&
              markup::kDtNoPrefix == DT_NOPREFIX);

// One call's surface: the context saved once, each style's font made at most
// once and deleted after the context is restored. A word beyond the Basic
// Multilingual Plane is measured and drawn by its glyphs; every other word
// by DrawText.
class GdiSurface : public markup::Surface {
 public:
  explicit GdiSurface(HDC dc) : dc_(dc), glyphs_(dc), saved_(dc) {
    // Borrowed from the context, not owned: it serves style 0 as it is, and its description is the
    // template for the other styles.
    base_font_ = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    GetObjectW(base_font_, sizeof(base_logfont_), &base_logfont_);
  }

  int LineHeight() override {
    // Measures in whichever font is selected, so the result follows the last SelectStyle.
    return TextExtentUtf8(dc_, "\u00C5y").cy;
  }

  void SelectStyle(unsigned style) override {
    if (style == 0) {
      SelectObject(dc_, base_font_);
      return;
    }
    UniqueFont& font = fonts_[style];
    if (!font) {
      LOGFONTW logfont = base_logfont_;
      logfont.lfWeight = (style & markup::kBold) ? FW_BOLD : FW_NORMAL;
      logfont.lfItalic = (style & markup::kItalic) ? TRUE : FALSE;
      logfont.lfUnderline = (style & markup::kUnderline) ? TRUE : FALSE;
      // Scales to seven tenths and keeps the sign: a height of -20 becomes -14.
      if (style & (markup::kSuperscript | markup::kSubscript)) logfont.lfHeight = logfont.lfHeight * 7 / 10;
      font.reset(CreateFontIndirectW(&logfont));
    }
    // If the font could not be made, the base font stands in; the slot stays empty, so the next
    // selection of this style tries again.
    SelectObject(dc_, font ? static_cast<HGDIOBJ>(font.get()) : static_cast<HGDIOBJ>(base_font_));
  }

  int TextWidth(std::string_view text) override {
    // The same test as in DrawWord, so a word is measured by the route that draws it.
    return HasCharacterBeyondBmp(text) ? glyphs_.Width(text) : TextExtentUtf8(dc_, text).cx;
  }

  std::uint32_t TextColor() override { return GetTextColor(dc_); }
  void SetTextColor(std::uint32_t color) override { ::SetTextColor(dc_, color); }

  void DrawWord(std::string_view word, const markup::Rect& cell, unsigned format) override {
    RECT rect{cell.left, cell.top, cell.right, cell.bottom};
    if (HasCharacterBeyondBmp(word)) {
      glyphs_.Draw(word, rect, format);
    } else {
      DrawTextUtf8(dc_, word, &rect, format);
    }
  }

  markup::Point CurrentPosition() override {
    POINT at{};
    GetCurrentPositionEx(dc_, &at);
    return {at.x, at.y};
  }

  int DeviceWidth() override { return GetDeviceCaps(dc_, HORZRES); }

 private:
  HDC dc_;
  HFONT base_font_ = nullptr;
  LOGFONTW base_logfont_{};
  // Declared before saved_: the fonts are deleted after RestoreDC deselects them.
  std::array<UniqueFont, markup::kStyleCount> fonts_;
  GlyphRuns glyphs_;
  // Declared last, so destroyed first.
  SavedDC saved_;
};

// Runs a layout on a GDI surface over `dc`, in `rect` or at the current
// position, and gives the measured extent back to `rect`.
template <class LayOut>
int LayOutOnDC(HDC dc, RECT* rect, LayOut lay_out) {
  GdiSurface surface(dc);
  // Without a rectangle there is nowhere to return the extent; the caller gets only the layout's
  // result.
  if (!rect) return lay_out(surface, nullptr);
  markup::Rect area{rect->left, rect->top, rect->right, rect->bottom};
  int result = lay_out(surface, &area);
  rect->right = area.right;
  rect->bottom = area.bottom;
  return result;
}

}  // namespace

int DrawMarkupText(HDC dc, const char* text, int count, RECT* rect, UINT format) {
  if (!dc || !text) return 0;
  std::string_view markup_text(text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
  return LayOutOnDC(dc, rect, [&](markup::Surface& surface, markup::Rect* area) {
    return markup::LayoutMarkup(surface, markup_text, area, format);
  });
}

int DrawMarkedText(HDC dc, std::string_view text, std::span<const markup::Mark> marks, RECT* rect, UINT format) {
  if (!dc) return 0;
  return LayOutOnDC(dc, rect, [&](markup::Surface& surface, markup::Rect* area) {
    return markup::LayoutMarkedText(surface, text, marks, area, format);
  });
}

void DrawPlainText(HDC dc, std::string_view text, std::span<const markup::Mark> marks, RECT* rect, UINT format) {
  // Marks or a character beyond the BMP need the word-by-word layout; other text goes to DrawText
  // in one call, without a surface.
  if (marks.empty() && !HasCharacterBeyondBmp(text)) {
    DrawTextUtf8(dc, text, rect, format);
  } else {
    DrawMarkedText(dc, text, marks, rect, format);
  }
}

}  // namespace stw
