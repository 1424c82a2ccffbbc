/*
 * Checks that PlainTextOfMarkup drops tags without leaving a space, so that a raised 2 after "x"
 * reads "x2", while a br tag becomes a line feed and an empty text stays empty.
 */
#include "controls/markup_plain_text.h"

#include <gtest/gtest.h>

namespace stw::markup {
namespace {

TEST(PlainTextOfMarkup, KeepsTheShownWordsAndDropsTheTags) {
  const struct {
    const char* markup;
    const char* plain;
  } cases[] = {
      {"", ""},
      {"plain words", "plain words"},
      {"<b>bold</b> and <i>italic</i>", "bold and italic"},
      {"<font color=#FF0000>red</font> text", "red text"},
      {"one<br>two", "one\ntwo"},
      {"x<sup>2</sup> + y<sub>i</sub>", "x2 + yi"},
      {"<u>under</u><strong>lined</strong>", "underlined"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainTextOfMarkup(c.markup), c.plain) << c.markup;
}

}  // namespace
}  // namespace stw::markup
