/*
 * Breaks simple markup, or plain text with marked ranges, into words and measures or draws them on
 * a Surface. Both entry points go through RunLayout, which derives the origin and the width and
 * lets one Layout object walk the text once. Tags and marks change the style, colour or position,
 * and PlaceWord does the measuring, wrapping and drawing. White space is only remembered and takes
 * effect with the next word. The colour stack is shared by the whole process, so markup layouts
 * must not overlap in time.
 */
#include "controls/markup_layout.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace stw::markup {
namespace {

enum class Token { kBold, kLineBreak, kItalic, kColour, kParagraph, kSubscript, kSuperscript, kUnderline };

// A row that takes attributes is read on to its closing bracket, while the others must close right
// after the name. A block row also swallows the white space around it.
struct TagRow {
  std::string_view name;
  Token token;
  bool takes_attributes;
  bool block;
};

// Searched from the last row to the first, by prefix: "br" before "b", "sup"
// and "sub" before "strong".
constexpr std::array<TagRow, 10> kTags{{
    {"b", Token::kBold, false, false},
    {"br", Token::kLineBreak, false, true},
    {"em", Token::kItalic, false, false},
    {"font", Token::kColour, true, false},
    {"i", Token::kItalic, false, false},
    {"p", Token::kParagraph, false, true},
    {"strong", Token::kBold, false, false},
    {"sub", Token::kSubscript, false, false},
    {"sup", Token::kSuperscript, false, false},
    {"u", Token::kUnderline, false, false},
}};

// Process-wide: the slots outlive a call (a stray closing "font" restores the
// bottom slot's colour), the depth does not.
std::array<std::uint32_t, 8> s_colorStack{};
int s_nColorDepth = 0;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  }
  return true;
}

// Prefix matching lets "br/" count as "br". A new row whose name begins with another row's name
// must stand after that row, or the shorter one wins.
const TagRow* FindTag(std::string_view name) {
  for (auto row = kTags.rbegin(); row != kTags.rend(); ++row) {
    if (StartsWithNoCase(name, row->name)) return &*row;
  }
  return nullptr;
}

int HexDigit(std::string_view text, std::size_t at) {
  // Reading past the end gives 0, so a colour that is cut short needs no check by the caller.
  if (at >= text.size()) return 0;
  char c = text[at];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// The colour of `<font color=...`: one quote and one '#' skipped, then six
// hex digits read as red, green, blue; anything else counts as 0.
std::uint32_t ParseColour(std::string_view text, std::size_t value) {
  if (value < text.size() && (text[value] == '\'' || text[value] == '"')) ++value;
  if (value < text.size() && text[value] == '#') ++value;
  std::uint32_t channels[3];
  for (std::size_t i = 0; i < 3; ++i) {
    channels[i] = static_cast<std::uint32_t>(HexDigit(text, value + 2 * i) * 16 + HexDigit(text, value + 2 * i + 1));
  }
  // Red ends up in the lowest byte: "ff8000" becomes 0x0080FF.
  return channels[0] | (channels[1] << 8) | (channels[2] << 16);
}

// Holds the state of a single pass. x_ and y_ count from left_ and top_, and limit_ is a width
// rather than a right edge. Nothing resets the position, so each run needs a new object.
class Layout {
 public:
  Layout(Surface& surface, std::string_view text, unsigned format, int left, int top, int limit)
      : surface_(surface), text_(text), format_(format), left_(left), top_(top), limit_(limit) {}

  void Run() {
    line_height_ = surface_.LineHeight();
    // A "font" left open by an earlier call must not count as open here.
    s_nColorDepth = 0;
    std::size_t pos = 0;
    while (pos < text_.size()) {
      char c = text_[pos];
      if (IsSpace(c)) {
        pending_space_ = true;
        ++pos;
      } else if (c != '<') {
        std::size_t end = pos;
        while (end < text_.size() && !IsSpace(text_[end]) && text_[end] != '<') ++end;
        // A word also ends at a tag, so "a<b>c" is placed in two pieces; with no space pending
        // between them they cannot be split over two lines.
        PlaceWord(text_.substr(pos, end - pos));
        pos = end;
      } else {
        // Tag returns a position beyond pos, which keeps this loop moving.
        pos = Tag(pos);
      }
    }
  }

  // Plain text with marked ranges: words are cut where a mark begins or
  // ends, and the pieces of one word stay together.
  void RunMarked(std::span<const Mark> marks) {
    line_height_ = surface_.LineHeight();
    // Remembered for unmarked pieces and put back at the end.
    const std::uint32_t plain_colour = surface_.TextColor();
    std::size_t pos = 0;
    std::size_t mark = 0;
    while (pos < text_.size()) {
      // The marks must be sorted and must not overlap, because the mark index only moves forward.
      // A '<' has no special meaning here.
      const char c = text_[pos];
      if (c == '\r' || c == '\n') {
        // A carriage return with its line feed is one break, not two.
        pos += (c == '\r' && pos + 1 < text_.size() && text_[pos + 1] == '\n') ? 2 : 1;
        LineBreak();
        // Blanks before a line break must not indent the next line.
        pending_space_ = false;
        continue;
      }
      if (IsSpace(c)) {
        pending_space_ = true;
        ++pos;
        continue;
      }
      std::size_t end = pos;
      while (end < text_.size() && !IsSpace(text_[end])) ++end;
      // The whole word decides whether it starts a new line.
      surface_.SelectStyle(0);
      has_word_style_ = false;  // each piece selects its own style again
      // Measured in the plain style, so that marks do not change where lines break.
      int word_width = surface_.TextWidth(text_.substr(pos, end - pos));
      while (pos < end) {
        while (mark < marks.size() && marks[mark].end <= pos) ++mark;
        const bool marked = mark < marks.size() && marks[mark].begin <= pos;
        // For a word at 0 to 10 and a mark from 3 to 6 the pieces are 0 to 3, 3 to 6 and 6 to 10.
        // A piece is never empty, so the loop advances.
        const std::size_t piece_end =
            marked ? std::min(end, marks[mark].end) : (mark < marks.size() ? std::min(end, marks[mark].begin) : end);
        style_ = marked ? kMarkStyle : 0;
        surface_.SetTextColor(marked ? kMarkColour : plain_colour);
        PlaceWord(text_.substr(pos, piece_end - pos), word_width);
        // Only the first piece decides on wrapping; the later ones have no space pending and stay
        // on its line.
        word_width = 0;
        pos = piece_end;
      }
    }
    surface_.SetTextColor(plain_colour);
  }

  int y() const { return y_; }
  int widest() const { return widest_; }
  int line_height() const { return line_height_; }

 private:
  // Reads the tag at `start` and returns where the text goes on.
  std::size_t Tag(std::size_t start) {
    bool closing = start + 1 < text_.size() && text_[start + 1] == '/';
    std::size_t name_start = start + (closing ? 2 : 1);
    std::size_t name_end = std::min(name_start, text_.size());
    while (name_end < text_.size() && !IsSpace(text_[name_end]) && text_[name_end] != '<' && text_[name_end] != '>') {
      ++name_end;
    }
    // An ordinary tag needs its bracket directly after the name: "<b x>" is not taken as bold.
    bool closed_at_name = name_end < text_.size() && text_[name_end] == '>';
    const TagRow* row = FindTag(text_.substr(name_start, name_end - name_start));

    std::size_t end = closed_at_name ? name_end + 1 : name_end;
    if (row && row->takes_attributes && !closing) {
      std::size_t stop = text_.find_first_of("<>", name_end);
      // A closing bracket is consumed, but a '<' is left in place to begin the next tag.
      end = stop == std::string_view::npos ? text_.size() : (text_[stop] == '>' ? stop + 1 : stop);
    } else if (!row || !closed_at_name) {
      // Unknown: an opening tag is text, a closing one vanishes.
      if (!closing) PlaceWord(text_.substr(start, end - start));
      return end;
    }

    Apply(*row, closing, start);
    // White space next to a break would otherwise indent the new line.
    if (row->block) {
      pending_space_ = false;
      while (end < text_.size() && IsSpace(text_[end])) ++end;
    }
    return end;
  }

  void Apply(const TagRow& row, bool closing, std::size_t start) {
    switch (row.token) {
      case Token::kBold: Switch(kBold, closing); break;
      case Token::kItalic: Switch(kItalic, closing); break;
      case Token::kUnderline: Switch(kUnderline, closing); break;
      case Token::kSuperscript: Switch(kSuperscript, closing); break;
      case Token::kSubscript: Switch(kSubscript, closing); break;
      case Token::kLineBreak:
        if (!closing) LineBreak();
        break;
      case Token::kParagraph:
        if (!closing && !(format_ & kDtSingleLine)) {
          // One and a half line heights: 30 for a height of 20. A paragraph tag that opens the
          // text adds no gap.
          if (start != 0) y_ += 3 * line_height_ / 2;
          x_ = 0;
        }
        break;
      case Token::kColour: Colour(closing, start); break;
    }
  }

  void LineBreak() {
    if (format_ & kDtSingleLine) return;
    y_ += line_height_;
    x_ = 0;
  }

  void Switch(unsigned bit, bool off) { style_ = off ? (style_ & ~bit) : (style_ | bit); }

  void Colour(bool closing, std::size_t start) {
    if (closing) {
      // The depth drops before the read, so the closing tag gets the colour saved by the latest
      // opening one.
      surface_.SetTextColor(s_nColorDepth > 0 ? s_colorStack[static_cast<std::size_t>(--s_nColorDepth)]
                                              : s_colorStack[0]);
      return;
    }
    // The attribute must follow the name and one separator directly.
    if (!StartsWithNoCase(text_.substr(std::min(start + 6, text_.size())), "color=")) return;
    std::uint32_t colour = ParseColour(text_, start + 12);
    // The bound keeps the write inside the array; with all slots in use the new colour is set but
    // the old one is not saved.
    if (s_nColorDepth < static_cast<int>(s_colorStack.size())) {
      s_colorStack[static_cast<std::size_t>(s_nColorDepth++)] = surface_.TextColor();
    }
    surface_.SetTextColor(colour);
  }

  // `wrap_width`, when set, is the width of the whole word this piece
  // begins: it decides whether the word starts a new line.
  void PlaceWord(std::string_view word, int wrap_width = 0) {
    // Selecting and measuring are skipped while the style stays the same. The space width belongs
    // to the style and is refreshed with it.
    if (!has_word_style_ || word_style_ != style_) {
      surface_.SelectStyle(style_);
      space_width_ = surface_.TextWidth(" ");
      word_style_ = style_;
      has_word_style_ = true;
    }
    int width = surface_.TextWidth(word);
    const int whole = std::max(width, wrap_width);
    // A word wider than the line widens the limit, so it is placed whole and not cut.
    limit_ = std::max(limit_, whole);
    if (pending_space_) x_ += space_width_;
    // Lines break only at a space. With limit 100, x_ at 60, a space of 5 and a word of 40, the
    // end would be 105, so the word moves to the next line and the space is dropped.
    if (x_ + whole > limit_ && pending_space_) {
      if (format_ & kDtWordBreak) {
        y_ += line_height_;
        x_ = 0;
      } else {
        // Without word breaking the line grows instead, so that the drawing rectangle still holds
        // the word.
        limit_ = x_ + whole;
      }
    }
    if (!(format_ & kDtCalcRect)) {
      // As with DrawText, bottom alignment takes effect only together with the single-line flag.
      unsigned word_format = format_ | ((style_ & kSubscript) ? (kDtBottom | kDtSingleLine) : 0u);
      surface_.DrawWord(word, {left_ + x_, top_ + y_, left_ + limit_, top_ + y_ + line_height_}, word_format);
      // The gap between two underlined words is underlined too.
      if (pending_space_ && (style_ & kUnderline) && x_ >= space_width_) {
        // After a wrap x_ is 0, and the test above then keeps the gap from being drawn left of the
        // line.
        surface_.DrawWord(" ", {left_ + x_ - space_width_, top_ + y_, left_ + x_, top_ + y_ + line_height_}, format_);
      }
    }
    // Advances by this piece alone, not by the whole word's width, so the next piece joins
    // directly.
    x_ += width;
    widest_ = std::max(widest_, x_);
    pending_space_ = false;
  }

  Surface& surface_;
  std::string_view text_;
  unsigned format_;
  int left_;
  int top_;
  int limit_;
  int line_height_ = 0;
  unsigned style_ = 0;
  unsigned word_style_ = 0;
  bool has_word_style_ = false;
  int space_width_ = 0;
  int x_ = 0;
  int y_ = 0;
  int widest_ = 0;
  bool pending_space_ = false;
};

// Runs `lay_out` on a layout set up for `rect` and `format`, and reports
// the extent as both entry points do.
template <class LayOut>
int RunLayout(Surface& surface, std::string_view text, Rect* rect, unsigned format, LayOut lay_out) {
  int left = 0;
  int top = 0;
  int limit = 0;
  if (rect) {
    left = rect->left;
    top = rect->top;
    limit = rect->right - rect->left;
  } else {
    // Without a rectangle the text starts at the surface's current position and may run to the
    // device's right edge.
    Point at = surface.CurrentPosition();
    left = at.x;
    top = at.y;
    limit = surface.DeviceWidth() - left;
  }
  // An inverted rectangle counts as zero width; PlaceWord then widens the limit to the widest
  // word.
  limit = std::max(limit, 0);
  // Words are placed one by one, so an alignment flag would shift each within its own rectangle.
  // The no-prefix flag makes '&' an ordinary character.
  format = (format & ~(kDtCenter | kDtRight | kDtTabStop)) | kDtNoPrefix;

  Layout layout(surface, text, format, left, top, limit);
  lay_out(layout);
  if ((format & kDtCalcRect) && rect) {
    rect->right = left + layout.widest();
    // y() is the top of the last line, so one line height is added; empty text thus measures one
    // line high.
    rect->bottom = top + layout.y() + layout.line_height();
  }
  // The offset of the last line's top, not the full height: two lines of 20 return 20 while the
  // measured rectangle is 40 high.
  return layout.y();
}

}  // namespace

int LayoutMarkup(Surface& surface, std::string_view text, Rect* rect, unsigned format) {
  return RunLayout(surface, text, rect, format, [](Layout& layout) { layout.Run(); });
}

int LayoutMarkedText(Surface& surface, std::string_view text, std::span<const Mark> marks, Rect* rect,
                     unsigned format) {
  return RunLayout(surface, text, rect, format, [marks](Layout& layout) { layout.RunMarked(marks); });
}

}  // namespace stw::markup
