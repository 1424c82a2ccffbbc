/*
 * Checks conversion between Windows-1252 bytes and UTF-8 in both directions. The way back reports
 * a character it cannot encode through an optional the caller passes in, which stays empty on
 * success.
 */
#include "text_encoding.h"

#include <gtest/gtest.h>

namespace stw::swk {
namespace {

TEST(TextEncodingTest, EveryByteSurvivesUtf8AndBack) {
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  const std::string utf8 = Windows1252ToUtf8(every_byte);
  std::optional<UnencodableCharacter> failure;
  EXPECT_TRUE(Utf8ToWindows1252(utf8, failure) == every_byte);
  EXPECT_FALSE(failure);
}

TEST(TextEncodingTest, KnownCharacters) {
  // 0x81 and 0x9D, unassigned in Windows-1252, become the control characters of the same value.
  EXPECT_EQ(Windows1252ToUtf8("\x80\x81\xE9\x9D"), "\u20AC\u0081\u00E9\u009D");
  std::optional<UnencodableCharacter> failure;
  EXPECT_EQ(Utf8ToWindows1252("a\u00E9\u2122", failure), "a\xE9\x99");
  EXPECT_FALSE(failure);
}

TEST(TextEncodingTest, FirstCharacterOutsideTheCodePageIsReported) {
  // U+0080 has no byte of its own, since 0x80 is the euro sign.
  for (const auto& [text, character] : {std::pair{"ab\u0416c\u4E2D", U'\u0416'}, std::pair{"\U0001F600", U'\U0001F600'},
                                        std::pair{"\u0080", U'\u0080'}}) {
    std::optional<UnencodableCharacter> failure;
    Utf8ToWindows1252(text, failure);
    ASSERT_TRUE(failure) << text;
    EXPECT_EQ(failure->character, character);
  }
}

}  // namespace
}  // namespace stw::swk
