#pragma once
// Text inside the program is UTF-8 in std::string; the system and the wide
// strings of collection files speak UTF-16. These convert losslessly both
// ways: a lone surrogate, which UTF-16 text may hold, travels as its own
// three-byte sequence (the generalised UTF-8 known as WTF-8), so that every
// UTF-16 string comes back unit for unit.

#include <string>
#include <string_view>

namespace stw {

std::string Utf16ToUtf8(std::u16string_view utf16);

// A byte that starts no valid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// Decodes the character at the front of `utf8` and moves past it (U+FFFD and
// one byte for a byte that starts no valid sequence). `utf8` is not empty.
char32_t NextCharacter(std::string_view& utf8);

void AppendUtf8(std::string& out, char32_t character);

// Bytes taken by the first `characters` characters of `utf8` (all of it when
// it has fewer), so that text is cut between characters, never inside one.
std::size_t CharacterPrefixSize(std::string_view utf8, std::size_t characters);

// Number of characters (code points) in `utf8`; a byte that starts no valid
// sequence counts as one.
std::size_t CharacterCount(std::string_view utf8);

// True when `utf8` holds a character above U+FFFF (an emoji, a rare CJK
// ideograph): a surrogate pair in UTF-16.
bool HasCharacterBeyondBmp(std::string_view utf8);

// True when every byte is below 0x80: such text is the same in UTF-8, in
// UTF-16 units and in every ANSI code page.
bool IsAscii(std::string_view text);

}  // namespace stw
