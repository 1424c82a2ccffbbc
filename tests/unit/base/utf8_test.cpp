#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace stw {
namespace {

struct Encoding {
  const char* what;
  std::u16string utf16;
  std::string utf8;
};

class Utf8EncodingTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(Utf8EncodingTest, ConvertsBothWays) {
  EXPECT_EQ(Utf16ToUtf8(GetParam().utf16), GetParam().utf8) << GetParam().what;
  EXPECT_TRUE(Utf8ToUtf16(GetParam().utf8) == GetParam().utf16) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8EncodingTest,
    ::testing::Values(Encoding{"empty", u"", ""}, Encoding{"ASCII with NUL", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
                      Encoding{"two bytes", u"\u00E9\u0416", "\xC3\xA9\xD0\x96"},
                      Encoding{"three bytes", u"\u20AC\u65E5\uFFFF", "\xE2\x82\xAC\xE6\x97\xA5\xEF\xBF\xBF"},
                      Encoding{"surrogate pair, four bytes", u"\U0001F600\U0010FFFF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
                      Encoding{"lone high surrogate, three bytes", std::u16string{0xD83D, u'x'}, "\xED\xA0\xBDx"},
                      Encoding{"lone low surrogate, three bytes", std::u16string{u'x', 0xDE00}, "x\xED\xB8\x80"},
                      Encoding{"reversed pair stays two units", std::u16string{0xDE00, 0xD83D}, "\xED\xB8\x80\xED\xA0\xBD"}),
    [](const ::testing::TestParamInfo<Encoding>& param) { return std::to_string(param.index); });

TEST(Utf8Test, BytesThatStartNoCharacterBecomeReplacementCharacters) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"a\x80z", u"a\uFFFDz"},                  // lone continuation byte
      {"\xC3", u"\uFFFD"},                      // cut sequence at the end
      {"\xC3z", u"\uFFFDz"},                    // cut sequence in the middle
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong '/'
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong '/' in three bytes
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xFF\xFE", u"\uFFFD\uFFFD"},
  };
  for (const auto& [utf8, utf16] : cases) EXPECT_TRUE(Utf8ToUtf16(utf8) == utf16) << utf8.size();
}

TEST(Utf8Test, CharactersAreCountedAndCutWhole) {
  const struct {
    std::string text;
    std::size_t characters;
    std::size_t first_two_size;  // bytes of the first two characters
  } cases[] = {
      {"", 0, 0},
      {"abc", 3, 2},
      {"\u00C6r\u00F8", 3, 3},                       // two bytes, one, two
      {"\u65E5\u672C\u8A9E", 3, 6},                  // three bytes each
      {"\U0001F600\U0001F600x", 3, 8},                // a surrogate pair is one character of four bytes
      {"\xED\xA0\xBDx", 2, 4},                        // a lone surrogate is one character of three bytes
      {"a\x80\xC3", 3, 2},                            // bytes that start nothing count one each
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CharacterCount(c.text), c.characters);
    EXPECT_EQ(CharacterPrefixSize(c.text, 2), c.first_two_size);
    EXPECT_EQ(CharacterPrefixSize(c.text, 100), c.text.size());
  }
}

TEST(Utf8Test, CharactersBeyondTheBmpAreThoseOfFourBytes) {
  const struct {
    const char* text;
    bool beyond;
  } cases[] = {
      {"", false},
      {"plain", false},
      {"\u00C6r\u00F8 \u20AC5 \u65E5\u672C \uFFFF", false},
      {"emoji \U0001F600", true},
      {"\U00010000", true},
      {"\U0010FFFF at the top", true},
      {"\xF0\x9F\x98", false},      // a cut-off sequence is U+FFFD
      {"\xF5\x80\x80\x80", false},  // no character starts with 0xF5
      {"\xED\xA0\xBD", false},      // a lone surrogate stays one unit
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(HasCharacterBeyondBmp(test.text), test.beyond);
  }
}

TEST(Utf8Test, AsciiIsTheTextBelow0x80) {
  EXPECT_TRUE(IsAscii(""));
  EXPECT_TRUE(IsAscii(std::string("a\0\x7F", 3)));
  EXPECT_FALSE(IsAscii("caf\xC3\xA9"));
  EXPECT_FALSE(IsAscii("\x80"));
}

}  // namespace
}  // namespace stw
