#pragma once
// The list control's pixel sizes at a DPI: item margins and gaps, the check
// box cell, the font height and the scroll steps. Given for 96 DPI, where
// they stay exactly as they are; larger in proportion at a higher DPI.

namespace stw {

struct HtmlListMetrics {
  int text_gap = 5;          // left of the text without check boxes, above it, and measuring margin
  int box_margin = 24;       // measuring margin with check boxes
  int text_after_box = 21;   // text's left with check boxes
  int image_gap = 10;        // an image's width adds this
  int image_left = 5;        // an image's left, after the check box if any
  int box_left = 3;          // the check box's left inside the item
  int box_size = 16;         // the check box cell (its image is centred in it)
  int box_hit = 15;          // the part of the cell a click toggles
  int after_box = 19;        // where an image starts after a check box
  int height_pad = 10;       // added to a measured text height
  int font_height = -11;     // the item font's lfHeight
  int scroll_step = 50;      // line and page keys
  int wheel_step = 40;       // one wheel message
  int thumbnail_height = 96;  // a picture row's thumbnail at most: this high
  int thumbnail_width = 192;  // and this wide
  int preview_height = 240;   // the larger preview of a picture at most: this high
  int preview_width = 320;    // and this wide
  int tag_gap = 4;            // between a row's text and its formatting tag, and around the tag's letters
};

HtmlListMetrics HtmlListMetricsForDpi(int dpi);

}  // namespace stw
