#pragma once
// The mark-up renderer's layout: tokens, tags, styles, colours and word
// placement, over a small surface that measures and draws. No window system
// here; the GDI surface lives in draw_markup_text_win.cpp.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace stw::markup {

// DrawText format bits the layout reads or adds (the values of <windows.h>).
inline constexpr unsigned kDtCenter = 0x1;
inline constexpr unsigned kDtRight = 0x2;
inline constexpr unsigned kDtBottom = 0x8;
inline constexpr unsigned kDtWordBreak = 0x10;
inline constexpr unsigned kDtSingleLine = 0x20;
inline constexpr unsigned kDtTabStop = 0x80;
inline constexpr unsigned kDtCalcRect = 0x400;
inline constexpr unsigned kDtNoPrefix = 0x800;

// Style bits of the current text; they index the font cache (0..31).
inline constexpr unsigned kBold = 1;
inline constexpr unsigned kItalic = 2;
inline constexpr unsigned kUnderline = 4;
inline constexpr unsigned kSuperscript = 8;
inline constexpr unsigned kSubscript = 16;
inline constexpr unsigned kStyleCount = 32;

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

// What the layout needs of a device: one base font, fonts per style,
// text widths, the text colour and drawing one word in a cell.
class Surface {
 public:
  virtual ~Surface() = default;
  // Height of a line: the height of "Åy" in the base font.
  virtual int LineHeight() = 0;
  // Makes the font of `style` current (style 0: the base font).
  virtual void SelectStyle(unsigned style) = 0;
  virtual int TextWidth(std::string_view text) = 0;
  virtual std::uint32_t TextColor() = 0;
  virtual void SetTextColor(std::uint32_t color) = 0;
  virtual void DrawWord(std::string_view word, const Rect& cell, unsigned format) = 0;
  // Where text goes when no rectangle is given: the current position, and
  // the device's width in pixels.
  virtual Point CurrentPosition() = 0;
  virtual int DeviceWidth() = 0;
};

// Bytes [begin, end) of a plain text that are drawn marked.
struct Mark {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// How a mark is drawn: bold, in dark red (a COLORREF, 0x00BBGGRR).
inline constexpr unsigned kMarkStyle = kBold;
inline constexpr std::uint32_t kMarkColour = 0x000000C0;

// Lays `text` out in `rect` (or at the current position when null) and draws
// it word by word, or with kDtCalcRect only measures: the rectangle's right
// and bottom then receive the extent. Returns the offset of the last line's
// top from the first's.
int LayoutMarkup(Surface& surface, std::string_view text, Rect* rect, unsigned format);

// The same for a plain `text`, in which every character is text (no tags),
// with the byte ranges `marks` (ascending, apart) drawn in the mark style and
// colour. Line ends (CR LF, LF or CR) break lines unless kDtSingleLine; other
// runs of whitespace are one space, as between the words of mark-up. A word
// goes to the next line whole, marked parts and all.
int LayoutMarkedText(Surface& surface, std::string_view text, std::span<const Mark> marks, Rect* rect,
                     unsigned format);

}  // namespace stw::markup
