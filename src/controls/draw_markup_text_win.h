#pragma once
// DrawMarkupText: draws or measures a text with a small HTML-like mark-up
// (b, strong, i, em, u, sup, sub, font color=, br, p) word by word.

#include <windows.h>

#include <span>
#include <string_view>

#include "controls/markup_layout.h"

namespace stw {

// Draws `text` (`count` characters, or up to its zero when negative) into
// `rect` with the DrawText `format`, or at the current position without a
// rectangle. With DT_CALCRECT nothing is drawn and the rectangle's right and
// bottom receive the extent. Returns the offset of the last line's top. The
// context's font, colour and other attributes are as on entry afterwards.
// Not thread-safe: the colour stack is process-wide.
int DrawMarkupText(HDC dc, const char* text, int count, RECT* rect, UINT format);

// The same for a plain text whose byte ranges `marks` are drawn marked (see
// markup::LayoutMarkedText); with DT_CALCRECT it measures.
int DrawMarkedText(HDC dc, std::string_view text, std::span<const markup::Mark> marks, RECT* rect, UINT format);

// A plain text with DT_WORDBREAK as DrawText draws it, unless it has marks
// or characters beyond the Basic Multilingual Plane: then as DrawMarkedText,
// which draws such characters by their glyphs.
void DrawPlainText(HDC dc, std::string_view text, std::span<const markup::Mark> marks, RECT* rect, UINT format);

}  // namespace stw
