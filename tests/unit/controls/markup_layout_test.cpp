/*
 * Lays out marked-up and plain text on a fake drawing surface whose character widths are fixed, so
 * that expected positions can be worked out by hand in pixels. The surface records what it is
 * asked to draw, together with the style and colour selected at that moment, and the tests compare
 * those records, the rectangle and the returned offset. Placement is covered by two tables, one
 * for LayoutMarkup and one for LayoutMarkedText; single tests cover colours, styles, measuring and
 * cut-off tags. The saved colours of font tags outlive a call, so a surface made afresh does not
 * by itself give a fresh start.
 */
#include "controls/markup_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace stw::markup {
namespace {

// Fixed metrics: line height 13; 6 pixels a character, 7 in bold, 4 in
// superscript or subscript.
class FakeSurface : public Surface {
 public:
  // One DrawWord call. The word is copied into a string, and style and colour are those in force
  // at the call, so later changes of the surface do not alter the record.
  struct Draw {
    std::string word;
    Rect cell;
    unsigned format;
    unsigned style;
    std::uint32_t color;
  };

  int LineHeight() override {
    // Counted because PlacementTest expects the line height to be asked for once in a layout,
    // however many lines come out.
    ++line_height_calls;
    return 13;
  }
  void SelectStyle(unsigned style) override {
    style_ = style;
    // Repeated selections are kept too, so a test can tell a needless font change from none.
    selected.push_back(style);
  }
  int TextWidth(std::string_view text) override {
    // Width follows the style selected last, so the layout has to select a style before it
    // measures in it. Superscript and subscript win over bold: "ab" is 12 wide in the regular
    // font, 14 in bold, and 8 in bold superscript.
    int per_char = (style_ & (kSuperscript | kSubscript)) ? 4 : (style_ & kBold) ? 7 : 6;
    return per_char * static_cast<int>(text.size());
  }
  std::uint32_t TextColor() override { return color_; }
  void SetTextColor(std::uint32_t color) override { color_ = color; }
  void DrawWord(std::string_view word, const Rect& cell, unsigned format) override {
    draws.push_back({std::string(word), cell, format, style_, color_});
  }
  // An odd position and a wide device, so that a layout without a rectangle shows plainly where it
  // took its edges from.
  Point CurrentPosition() override { return {7, 9}; }
  int DeviceWidth() override { return 1000; }

  // "word@x,y" for every drawn word (the gap spaces of underlining left out).
  std::vector<std::string> Placed() const {
    std::vector<std::string> placed;
    for (const Draw& d : draws) {
      if (d.word != " ") placed.push_back(d.word + "@" + std::to_string(d.cell.left) + "," + std::to_string(d.cell.top));
    }
    return placed;
  }

  std::vector<Draw> draws;
  std::vector<unsigned> selected;
  int line_height_calls = 0;
  // Open to the tests, which set the colour before a layout and can read what it was left at
  // afterwards.
  std::uint32_t color_ = 0x000000;

 private:
  unsigned style_ = 0;
};

struct PlacementCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  const char* text;
  unsigned format;
  int width;
  std::vector<std::string> placed;
};

// GoogleTest finds this by argument type and prints the markup instead of the bytes of the struct
// when a case fails.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, PlacesWords) {
  const PlacementCase& c = GetParam();
  FakeSurface surface;
  // The height is 0 on purpose: words on lower lines are expected all the same, so the bottom edge
  // does not cut the layout off.
  Rect rect{0, 0, c.width, 0};
  LayoutMarkup(surface, c.text, &rect, c.format);
  EXPECT_EQ(surface.Placed(), c.placed);
  EXPECT_EQ(surface.line_height_calls, 1);
}

// Positions follow from the widths. A paragraph is 13 * 3 / 2 = 19 down in whole numbers. In the
// wrapping case "bbb" ends at 42, within 45, while "ccc" would end at 66 and goes down. The
// over-wide word is 48 wide and lifts the limit from 20 to 48 for the lines after it too, which is
// why "z" may end at 24.
INSTANTIATE_TEST_SUITE_P(
    Markup, PlacementTest,
    testing::Values(
        // bold "bold" (4 x 7), then one space of the regular font (6), then "regular"
        PlacementCase{"BoldThenRegularWithOneSpace", "<b>bold</b> regular", kDtWordBreak, 500,
                      {"bold@0,0", "regular@34,0"}},
        PlacementCase{"LineBreakOneLineDown", "one<br>two", kDtWordBreak, 500, {"one@0,0", "two@0,13"}},
        PlacementCase{"BreakClearsTheSpaceAround", "one <br> two", kDtWordBreak, 500, {"one@0,0", "two@0,13"}},
        PlacementCase{"ParagraphOneAndAHalfLinesDown", "one <p>two", kDtWordBreak, 500, {"one@0,0", "two@0,19"}},
        PlacementCase{"ParagraphAtTheStartAddsNothing", "<p>two", kDtWordBreak, 500, {"two@0,0"}},
        PlacementCase{"UnknownOpeningTagIsText", "<x>y <span>z", kDtWordBreak, 500,
                      {"<x>@0,0", "y@18,0", "<span>@30,0", "z@66,0"}},
        PlacementCase{"UnknownClosingTagVanishes", "a</x>b </span> c", kDtWordBreak, 500,
                      {"a@0,0", "b@6,0", "c@18,0"}},
        PlacementCase{"KnownNameNotClosedDirectlyIsText", "<b x>y", kDtWordBreak, 500, {"<b@0,0", "x>y@18,0"}},
        PlacementCase{"NameStartingWithATableNameCounts", "<bold>a</bold> <pre>b", kDtWordBreak, 500,
                      {"a@0,0", "b@0,19"}},
        PlacementCase{"WordsWrapAtTheLimit", "aaa bbb ccc", kDtWordBreak, 45, {"aaa@0,0", "bbb@24,0", "ccc@0,13"}},
        PlacementCase{"OverWideWordWidensTheLimit", "abcdefgh xy z", kDtWordBreak, 20,
                      {"abcdefgh@0,0", "xy@0,13", "z@18,13"}},
        PlacementCase{"WordWithoutSpaceBeforeNeverMoves", "aaaa<b>bbbb", kDtWordBreak, 30, {"aaaa@0,0", "bbbb@24,0"}},
        PlacementCase{"WithoutWordBreakTheLimitGrows", "aaa bbb", 0, 30, {"aaa@0,0", "bbb@24,0"}},
        PlacementCase{"SingleLineIgnoresBlockTags", "a<br>b <p>c", kDtSingleLine, 500, {"a@0,0", "b@6,0", "c@12,0"}},
        PlacementCase{"SingleLineStillWrapsWithWordBreak", "aaa bbb", kDtSingleLine | kDtWordBreak, 30,
                      {"aaa@0,0", "bbb@0,13"}},
        PlacementCase{"WhitespaceRunsCollapse", "a \t\r\n b", kDtWordBreak, 500, {"a@0,0", "b@12,0"}},
        PlacementCase{"AmpersandAndGreaterAreLiteral", "a&amp;b > c", kDtWordBreak, 500,
                      {"a&amp;b@0,0", ">@48,0", "c@60,0"}}),
    [](const testing::TestParamInfo<PlacementCase>& param) { return param.param.name; });

// Gives the colour of the first word drawn. The at() call throws when nothing was drawn, so a text
// that loses its word fails the test instead of reading past the end.
std::uint32_t ColourOf(const char* text, std::uint32_t initial = 0x000000) {
  FakeSurface surface;
  surface.color_ = initial;
  Rect rect{0, 0, 500, 0};
  LayoutMarkup(surface, text, &rect, kDtWordBreak);
  return surface.draws.at(0).color;
}

// Red sits in the lowest byte, the reverse of the order in the markup: the digits 102030 become
// the value 0x302010.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

// The name "red" shows that six characters are read whatever they are, even beyond the tag: r, e,
// d, the closing bracket, a and the end of the text count as 0, E, D, 0, A, 0. The tag still ends
// at its bracket, so the "a" is drawn.
TEST(MarkupColourTest, ValuesAreSixHexDigitsAfterOptionalQuoteAndHash) {
  EXPECT_EQ(ColourOf("<font color=#102030>a"), Rgb(0x10, 0x20, 0x30));
  EXPECT_EQ(ColourOf("<font color=\"A0b0C0\">a"), Rgb(0xA0, 0xB0, 0xC0));
  EXPECT_EQ(ColourOf("<font color='#ff0000'>a"), Rgb(0xFF, 0, 0));
  EXPECT_EQ(ColourOf("<FONT COLOR=#00ff00>a"), Rgb(0, 0xFF, 0));
  // A name: letters outside A-F count as 0, and so does the text's end.
  EXPECT_EQ(ColourOf("<font color=red>a"), Rgb(0x0E, 0xD0, 0xA0));
  // The attribute must come right after the name and one separator.
  EXPECT_EQ(ColourOf("<font size=2 color=#ffffff>a", 0x123456), 0x123456u);
}

TEST(MarkupColourTest, ClosingTagRestoresThePreviousColour) {
  FakeSurface surface;
  surface.color_ = 0x111111;
  Rect rect{0, 0, 500, 0};
  // The first change saves 0x111111 and the second saves blue. Each closing tag takes back the
  // latest saved colour, so "c" is blue again and "d" has the colour the surface began with.
  LayoutMarkup(surface, "<font color=#0000ff>a <font color=#00ff00>b</font> c</font> d", &rect, kDtWordBreak);
  ASSERT_EQ(surface.draws.size(), 4u);
  EXPECT_EQ(surface.draws[0].color, Rgb(0, 0, 0xFF));
  EXPECT_EQ(surface.draws[1].color, Rgb(0, 0xFF, 0));
  EXPECT_EQ(surface.draws[2].color, Rgb(0, 0, 0xFF));
  EXPECT_EQ(surface.draws[3].color, 0x111111u);
}

// The two surfaces share nothing, so the colour seen at the end can only have been kept by the
// layout between calls. The first text leaves its font tag open, and that call has to come first
// to fill the slot.
TEST(MarkupColourTest, StrayClosingTagTakesTheBottomSlotKeptFromAnEarlierCall) {
  Rect rect{0, 0, 500, 0};
  FakeSurface first;
  first.color_ = 0x00ABCDEF;
  LayoutMarkup(first, "<font color=#000000>a", &rect, kDtWordBreak);  // saves 0xABCDEF in the bottom slot

  FakeSurface second;
  second.color_ = 0x00222222;
  // This font tag has no colour and saves nothing, so its closing tag finds no saved colour of its
  // own and reads the bottom slot.
  LayoutMarkup(second, "<font face=x>a</font> b", &rect, kDtWordBreak);
  ASSERT_EQ(second.draws.size(), 2u);
  EXPECT_EQ(second.draws[0].color, 0x00222222u);  // no "color=": nothing changes
  EXPECT_EQ(second.draws[1].color, 0x00ABCDEFu);
}

// Eight colours can be saved. The first change saves 0x777777, the second saves colour 1, and so
// on to the eighth, which saves colour 7. The ninth still colours "x", but colour 8 is lost, so
// one closing tag leads from 9 straight to 7.
TEST(MarkupColourTest, NinthNestedChangeIsAppliedWithoutSaving) {
  std::string text;
  // One digit completes the six of the colour, so the loop cannot go beyond 9 without changing
  // what the tag means.
  for (int i = 1; i <= 9; ++i) text += "<font color=#00000" + std::to_string(i) + ">";
  text += "x</font>y";
  FakeSurface surface;
  surface.color_ = 0x777777;
  Rect rect{0, 0, 500, 0};
  LayoutMarkup(surface, text, &rect, kDtWordBreak);
  ASSERT_EQ(surface.draws.size(), 2u);
  EXPECT_EQ(surface.draws[0].color, Rgb(0, 0, 9));
  EXPECT_EQ(surface.draws[1].color, Rgb(0, 0, 7));  // the eighth change's saved colour
}

// Styles do not nest: a single closing b ends bold although both b and strong were opened, and a
// closing i does the same for i and em.
TEST(MarkupStyleTest, StylesAreSwitchesAndFontsChangeOnlyBetweenStyles) {
  FakeSurface surface;
  Rect rect{0, 0, 500, 0};
  LayoutMarkup(surface, "a b <b><strong>c d</b> e <i><em>f</i> <u>g</u> <sup>h</sup><sub>i</sub>", &rect,
               kDtWordBreak);
  std::vector<unsigned> styles;
  for (const auto& d : surface.draws) {
    if (d.word != " ") styles.push_back(d.style);
  }
  EXPECT_EQ(styles, (std::vector<unsigned>{0, 0, kBold, kBold, 0, kItalic, kUnderline, kSuperscript, kSubscript}));
  // No 0 stands between italic and underline although the italic tag is closed before the u opens:
  // the regular style has no word there and the gap is measured in the next word's font. "a" and
  // "b" share one selection for the same reason.
  EXPECT_EQ(surface.selected,
            (std::vector<unsigned>{0, kBold, 0, kItalic, kUnderline, kSuperscript, kSubscript}));
}

// Centre, right and tab-stop flags are passed in and must not reach the drawing, since the layout
// has already fixed each word's place. The subscript's cell spans the full line, 0 to 13, so it is
// the bottom flag that lowers it.
TEST(MarkupStyleTest, SubscriptSitsAtTheBottomOfItsLine) {
  FakeSurface surface;
  Rect rect{0, 0, 500, 0};
  LayoutMarkup(surface, "H<sub>2</sub>O", &rect, kDtWordBreak | kDtCenter | kDtRight | kDtTabStop);
  ASSERT_EQ(surface.draws.size(), 3u);
  EXPECT_EQ(surface.draws[0].format, kDtWordBreak | kDtNoPrefix);
  EXPECT_EQ(surface.draws[1].format, kDtWordBreak | kDtNoPrefix | kDtBottom | kDtSingleLine);
  EXPECT_EQ(surface.draws[1].cell.top, 0);
  EXPECT_EQ(surface.draws[1].cell.bottom, 13);
}

// The gap is a draw of its own that comes after the word to its right, so the order is "ab", "cd",
// the space, "ef". "ab" is 12 wide, hence a gap from 12 to 18, counted from the rectangle's left
// edge at 10.
TEST(MarkupStyleTest, GapBetweenUnderlinedWordsIsUnderlined) {
  FakeSurface surface;
  Rect rect{10, 20, 500, 0};
  LayoutMarkup(surface, "<u>ab cd</u> ef", &rect, kDtWordBreak);
  ASSERT_EQ(surface.draws.size(), 4u);
  EXPECT_EQ(surface.draws[1].word, "cd");
  EXPECT_EQ(surface.draws[2].word, " ");
  EXPECT_EQ(surface.draws[2].cell.left, 10 + 12);
  EXPECT_EQ(surface.draws[2].cell.right, 10 + 18);
  EXPECT_EQ(surface.draws[2].style, kUnderline);
  EXPECT_EQ(surface.draws[3].word, "ef");  // not underlined: no gap drawn before it
}

// The result is the last line's offset from the rectangle's top, not a position: 0 here, although
// the top is 20. The bottom of 999 is overwritten and not taken as a limit.
TEST(MarkupMeasureTest, CalcRectOnOneLineGivesOneLineHeightAndDrawsNothing) {
  FakeSurface surface;
  Rect rect{10, 20, 500, 999};
  EXPECT_EQ(LayoutMarkup(surface, "ab <b>cd</b>", &rect, kDtCalcRect | kDtWordBreak), 0);
  EXPECT_TRUE(surface.draws.empty());
  EXPECT_EQ(rect.right, 10 + 12 + 7 + 14);  // the space is the bold font's
  EXPECT_EQ(rect.bottom, 20 + 13);
}

// "aaa bbb" is 18 + 6 + 18 = 42 wide and sets the right edge, not the limit of 45. "ccc" is one
// line down at 13, and the paragraph adds 19 for "d" at 32. The bottom lies one line height below
// that, at 45.
TEST(MarkupMeasureTest, CalcRectOverLinesGivesTheWidestLineAndLastLineOffset) {
  FakeSurface surface;
  Rect rect{0, 0, 45, 0};
  EXPECT_EQ(LayoutMarkup(surface, "aaa bbb ccc<p>d", &rect, kDtCalcRect | kDtWordBreak), 13 + 19);
  EXPECT_EQ(rect.right, 42);
  EXPECT_EQ(rect.bottom, 13 + 19 + 13);
}

// With a null rectangle the left and top come from the current position and the right edge from
// the device width.
TEST(MarkupMeasureTest, WithoutRectangleStartsAtTheCurrentPosition) {
  FakeSurface surface;
  LayoutMarkup(surface, "a", nullptr, 0);
  ASSERT_EQ(surface.draws.size(), 1u);
  EXPECT_EQ(surface.draws[0].cell.left, 7);
  EXPECT_EQ(surface.draws[0].cell.top, 9);
  EXPECT_EQ(surface.draws[0].cell.right, 1000);
}

// Where the last line lies is left open, since a line break may move it. Fixed are a width of 0
// and a bottom one line height below the returned offset.
TEST(MarkupMeasureTest, EmptyAndTagOnlyTextsMeasureOneEmptyLine) {
  for (const char* text : {"", "<b></b>", "</x>", "<br>"}) {
    FakeSurface surface;
    Rect rect{0, 0, 100, 0};
    int y = LayoutMarkup(surface, text, &rect, kDtCalcRect | kDtWordBreak);
    EXPECT_EQ(rect.right, 0) << text;
    EXPECT_EQ(rect.bottom, y + 13) << text;
  }
}

// Each text ends inside a tag. The test asks only that the layout comes to an end and draws no
// empty word; which words it draws is not laid down here.
TEST(MarkupTokenTest, TruncatedTagsAtTheEndAreHandled) {
  for (const char* text : {"<", "</", "<font", "<font color=#12", "a <b", "<sub"}) {
    FakeSurface surface;
    Rect rect{0, 0, 100, 0};
    LayoutMarkup(surface, text, &rect, kDtWordBreak);
    for (const auto& d : surface.draws) EXPECT_FALSE(d.word.empty()) << text;
  }
}

// Plain text with marked byte ranges: every character is text, marks are
// bold in the mark colour, line ends break lines.
struct MarkedCase {
  const char* name;
  const char* text;
  // Byte offsets into the text with the end left out: {1, 2} marks just the "b" of "abc".
  std::vector<Mark> marks;
  int width;
  // "word@x,y" with a "*" before each marked piece.
  std::vector<std::string> placed;
};

void PrintTo(const MarkedCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class MarkedTextTest : public testing::TestWithParam<MarkedCase> {};

TEST_P(MarkedTextTest, PlacesPiecesAndMarksThem) {
  const MarkedCase& c = GetParam();
  FakeSurface surface;
  surface.color_ = 0x123456;
  Rect rect{0, 0, c.width, 0};
  LayoutMarkedText(surface, c.text, c.marks, &rect, kDtWordBreak);
  std::vector<std::string> placed;
  for (const FakeSurface::Draw& d : surface.draws) {
    const bool marked = d.style == kMarkStyle && d.color == kMarkColour;
    // Style and colour have to change together. A piece that is bold in the plain colour, or
    // regular in the mark colour, fails here.
    EXPECT_TRUE(marked || (d.style == 0 && d.color == 0x123456)) << d.word;
    placed.push_back((marked ? "*" : "") + d.word + "@" + std::to_string(d.cell.left) + "," +
                     std::to_string(d.cell.top));
  }
  EXPECT_EQ(placed, c.placed);
  EXPECT_EQ(surface.color_, 0x123456u);  // the colour is given back
}

// A gap takes the font of the word after it. In "ab cd" with bytes 1 to 4 marked, "b" ends at 13,
// the bold space is 7 wide, so "c" is at 20 and "d" at 27. A carriage return with a line feed is
// one break, while either alone is a break as well. In the last case "bbb" would end at 24 + 6 + 7
// + 6 = 43, over the limit of 40.
INSTANTIATE_TEST_SUITE_P(
    Marked, MarkedTextTest,
    testing::Values(
        MarkedCase{"NoMarksIsPlainWords", "ab cd", {}, 500, {"ab@0,0", "cd@18,0"}},
        // "b" bold is 7 wide: "c" follows at 6 + 7.
        MarkedCase{"MarkInsideAWord", "abc", {{1, 2}}, 500, {"a@0,0", "*b@6,0", "c@13,0"}},
        MarkedCase{"MarkOverTwoWords", "ab cd", {{1, 4}}, 500, {"a@0,0", "*b@6,0", "*c@20,0", "d@27,0"}},
        MarkedCase{"TwoMarks", "a b c", {{0, 1}, {4, 5}}, 500, {"*a@0,0", "b@13,0", "*c@26,0"}},
        MarkedCase{"TagsAreText", "<b>x</b>", {{3, 4}}, 500, {"<b>@0,0", "*x@18,0", "</b>@25,0"}},
        MarkedCase{"LineEndsBreakLines", "a\r\nb\nc\rd", {}, 500, {"a@0,0", "b@0,13", "c@0,26", "d@0,39"}},
        MarkedCase{"EmptyLinesCount", "a\n\nb", {}, 500, {"a@0,0", "b@0,26"}},
        MarkedCase{"MarkAcrossALineBreak", "ab\r\ncd", {{1, 5}}, 500, {"a@0,0", "*b@6,0", "*c@0,13", "d@7,13"}},
        MarkedCase{"SpacesAndTabsAreOneGap", "a \t b", {}, 500, {"a@0,0", "b@12,0"}},
        // "aaa" fits, "bbb" as a whole word does not: all its pieces go down.
        MarkedCase{"AWordWrapsWithItsMarkedPieces", "aaa bbb", {{5, 6}}, 40,
                   {"aaa@0,0", "b@0,13", "*b@6,13", "b@13,13"}}),
    [](const testing::TestParamInfo<MarkedCase>& param) { return param.param.name; });

// The first line is the wider: a bold "a" of 7 and a regular "b" of 6 make 13, against 12 for
// "cd". The result is the second line's offset, and the bottom adds one line height to it.
TEST(MarkedTextTest, MeasuresLikeMarkup) {
  FakeSurface surface;
  Rect rect{0, 0, 500, 0};
  EXPECT_EQ(LayoutMarkedText(surface, "ab\ncd", std::vector<Mark>{{0, 1}}, &rect, kDtWordBreak | kDtCalcRect), 13);
  EXPECT_TRUE(surface.draws.empty());
  EXPECT_EQ(rect.right, 13);
  EXPECT_EQ(rect.bottom, 26);
}

}  // namespace
}  // namespace stw::markup
