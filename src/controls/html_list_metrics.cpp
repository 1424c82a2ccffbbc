/*
 * Turns the default sizes, which are given for 96 DPI, into those for the wanted DPI.
 */
#include "controls/html_list_metrics.h"

#include "base/dpi.h"

namespace stw {

HtmlListMetrics HtmlListMetricsForDpi(int dpi) {
  HtmlListMetrics m;
  // A new field must join this list too, or it keeps its 96 DPI value at a higher DPI.
  for (int* size : {&m.text_gap, &m.box_margin, &m.text_after_box, &m.image_gap, &m.image_left, &m.box_left,
                    &m.box_size, &m.box_hit, &m.after_box, &m.height_pad, &m.font_height, &m.scroll_step,
                    &m.wheel_step, &m.thumbnail_height, &m.thumbnail_width, &m.preview_height, &m.preview_width,
                    &m.tag_gap}) {
    *size = ScaleForDpi(*size, dpi);
  }
  return m;
}

}  // namespace stw
