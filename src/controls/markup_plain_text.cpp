#include "controls/markup_plain_text.h"

#include <climits>

#include "controls/markup_layout.h"

namespace stw::markup {
namespace {

// A device one unit per byte wide and one line high that keeps what is drawn.
class RecordingSurface final : public Surface {
 public:
  std::string text;

  int LineHeight() override { return 1; }
  void SelectStyle(unsigned) override {}
  int TextWidth(std::string_view word) override { return static_cast<int>(word.size()); }
  std::uint32_t TextColor() override { return 0; }
  void SetTextColor(std::uint32_t) override {}
  // Words come with their places: a new line or a gap after the last word
  // stands for the break or the spaces that the layout does not draw.
  void DrawWord(std::string_view word, const Rect& cell, unsigned) override {
    if (!text.empty() && cell.top > top_) {
      text += '\n';
    } else if (!text.empty() && cell.left > end_) {
      text += ' ';
    }
    top_ = cell.top;
    end_ = cell.left + static_cast<int>(word.size());
    text += word;
  }
  Point CurrentPosition() override { return {}; }
  int DeviceWidth() override { return INT_MAX / 2; }

 private:
  int top_ = 0;
  int end_ = 0;
};

}  // namespace

std::string PlainTextOfMarkup(std::string_view text) {
  RecordingSurface surface;
  Rect rect{0, 0, INT_MAX / 2, INT_MAX / 2};
  LayoutMarkup(surface, text, &rect, kDtNoPrefix);
  return surface.text;
}

}  // namespace stw::markup
