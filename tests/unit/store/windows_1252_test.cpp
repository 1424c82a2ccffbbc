/*
 * Checks the conversion between Windows-1252 bytes and Unicode in both directions, first as a
 * round trip of all 256 bytes and then on chosen characters.
 */
#include "store/windows_1252.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

TEST(Windows1252Test, EveryByteHasACharacterThatMapsBack) {
  for (int b = 0; b < 256; ++b) {
    const char32_t character = Windows1252ToUnicode(static_cast<unsigned char>(b));
    EXPECT_EQ(UnicodeToWindows1252(character), static_cast<unsigned char>(b)) << b;
  }
}

TEST(Windows1252Test, KnownCharacters) {
  EXPECT_EQ(Windows1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(Windows1252ToUnicode(0x9F), U'\u0178');
  EXPECT_EQ(Windows1252ToUnicode(0xE9), U'\u00E9');
  // Bytes without a character of their own map to the code point of the same number.
  for (unsigned char unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(Windows1252ToUnicode(unassigned), char32_t{unassigned});
  }
  // Byte 0x80 is the euro sign, so U+0080 has no byte left.
  EXPECT_EQ(UnicodeToWindows1252(U'\u0080'), std::nullopt);
  EXPECT_EQ(UnicodeToWindows1252(U'\u0416'), std::nullopt);
  EXPECT_EQ(UnicodeToWindows1252(U'\U0001F600'), std::nullopt);
}

}  // namespace
}  // namespace stw
