#pragma once
// Windows-1252, the program's own single-byte code page, as a table. The five
// bytes it leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1
// controls of the same value, as Windows itself maps them, so every byte has a
// character and every such character its byte.

#include <optional>

namespace stw {

char32_t Windows1252ToUnicode(unsigned char byte);

// The byte holding `character`, or nothing when the code page has none.
std::optional<unsigned char> UnicodeToWindows1252(char32_t character);

}  // namespace stw
