#pragma once
// Words that hold a character beyond the Basic Multilingual Plane (an emoji,
// a rare ideograph) are measured and drawn here with Uniscribe, each piece in
// the selected font or, where that font has no glyph for it, in the first
// font the system links to its face that has one.
// WORKAROUND: Wine's DrawText takes a surrogate pair for two characters and
// its font linking finds a glyph for neither, so it draws boxes.

#include <windows.h>

#include <string_view>

namespace stw {

// Shaping on one device context. The fonts linked to each selected font and
// their script caches are made once per font description and kept for the
// process (a new font would cost a font load and table reads on every
// paint). Neither call leaves a font of its own selected. Not thread-safe.
class GlyphRuns {
 public:
  explicit GlyphRuns(HDC dc) : dc_(dc) {}

  // Width of `text` in the context's current font: what Draw advances.
  int Width(std::string_view text);
  // Draws `text` at the left of `cell`, at its top (at its bottom with
  // DT_BOTTOM | DT_SINGLELINE, as DrawText does), clipped to the cell, in the
  // context's font and text colour, underlined when that font is.
  void Draw(std::string_view text, const RECT& cell, UINT format);

 private:
  HDC dc_;
};

}  // namespace stw
