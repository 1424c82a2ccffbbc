/*
 * Converts between Windows-1252 bytes and UTF-8 one character at a time, with the Unicode code
 * point as the middle step. The code page mapping comes from store/windows_1252.h; the helpers
 * here only pack and unpack UTF-8. Unpacking takes the length from the lead byte alone and does
 * not detect malformed input.
 */
#include "text_encoding.h"

#include <algorithm>

#include "store/windows_1252.h"

namespace stw::swk {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one character of valid UTF-8 and moves past it.
char32_t NextCharacter(std::string_view& utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The shift leaves just the payload bits of the lead byte: length 3 gives the mask 0x0F.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length && i < utf8.size(); ++i) c = c << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  // The minimum keeps the removal within the view when the last sequence is cut short.
  utf8.remove_prefix(std::min(length, utf8.size()));
  return c;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (char byte : bytes) AppendUtf8(utf8, Windows1252ToUnicode(static_cast<unsigned char>(byte)));
  return utf8;
}

std::string Utf8ToWindows1252(std::string_view utf8, std::optional<UnencodableCharacter>& failure) {
  std::string bytes;
  bytes.reserve(utf8.size());
  while (!utf8.empty()) {
    const char32_t c = NextCharacter(utf8);
    const std::optional<unsigned char> byte = UnicodeToWindows1252(c);
    if (!byte) {
      // An empty result is also what empty input gives, so callers must tell failure by this
      // value, which is left untouched on success.
      failure = UnencodableCharacter{c};
      return {};
    }
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

}  // namespace stw::swk
