// Away from Windows the ANSI code page is Windows-1252.
#include "store/ansi_code_page.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(AnsiCodePageTest, EveryByteSurvivesUtf8AndBack) {
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  const std::string utf8 = AnsiToUtf8(every_byte);
  EXPECT_TRUE(Utf8ToAnsi(utf8) == every_byte);
}

TEST(AnsiCodePageTest, KnownCharacters) {
  // Windows-1252 assigns no character to 0x81 and 0x9D, so they turn into the control characters
  // of the same value.
  EXPECT_EQ(AnsiToUtf8("\x80\x81\xE9\x9D"), "\u20AC\u0081\u00E9\u009D");
  EXPECT_EQ(Utf8ToAnsi("a\u00E9\u2122"), "a\xE9\x99");
  EXPECT_EQ(AnsiToUtf8(""), "");
  EXPECT_EQ(Utf8ToAnsi(""), "");
  EXPECT_EQ(AnsiToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(AnsiCodePageTest, TextOutsideTheCodePageHasNoSingleByteForm) {
  // U+0080 has no byte because 0x80 already stands for the euro sign, and the last text is an
  // encoded surrogate, which is not valid UTF-8.
  for (const char* text : {"ab\u0416c", "\U0001F600", "\u0080", "caf\u00E9 \u4E2D", "\xED\xA0\x80"}) {
    EXPECT_EQ(Utf8ToAnsi(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace stw
