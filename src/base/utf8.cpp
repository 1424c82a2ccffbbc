/*
 * Converts between UTF-8 and UTF-16 and measures UTF-8 text in characters. AppendUtf8 encodes one
 * character and NextCharacter decodes one, shortening the caller's view as it goes; the conversion
 * and counting loops are built on these two. Malformed input raises no error: each refused byte
 * becomes one U+FFFD, so the loops always advance and end.
 */
#include "base/utf8.h"

#include <algorithm>

namespace stw {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

// Does no range check, so the caller must pass at most U+10FFFF. U+00E9 takes the two-byte branch:
// 0xC0 | 3 gives C3, and 0x80 | 0x29 gives A9.
void AppendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out.push_back(static_cast<char>(character));
  } else if (character < 0x800) {
    out.push_back(static_cast<char>(0xC0 | character >> 6));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else if (character < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | character >> 12));
    out.push_back(static_cast<char>(0x80 | (character >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | character >> 18));
    out.push_back(static_cast<char>(0x80 | (character >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  }
}

// The view must not be empty, since its first byte is read unchecked.
char32_t NextCharacter(std::string_view& utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  std::size_t length = 0;
  char32_t character = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    utf8.remove_prefix(1);
    return lead;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    // Leads C0 and C1 are left out because they could only begin overlong forms; length then stays
    // 0 and the byte is refused below.
    length = 2, character = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, character = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4, character = lead & 0x07, smallest = 0x10000;
  }
  if (length == 0 || utf8.size() < length ||
      !std::all_of(utf8.begin() + 1, utf8.begin() + static_cast<std::ptrdiff_t>(length), IsContinuation)) {
    // Only the lead is dropped, so a valid character after a broken sequence survives: E2 82 41
    // yields U+FFFD twice, then A.
    utf8.remove_prefix(1);
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) character = character << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  // Overlong forms and values past U+10FFFF hide other text: refused.
  if (character < smallest || character > 0x10FFFF) {
    utf8.remove_prefix(1);
    return kReplacement;
  }
  utf8.remove_prefix(length);
  return character;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string utf8;
  utf8.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else {
      // An unpaired surrogate is encoded as three bytes like any other unit. NextCharacter accepts
      // that form, so it comes back unchanged through Utf8ToUtf16.
      AppendUtf8(utf8, unit);
    }
  }
  return utf8;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string utf16;
  utf16.reserve(utf8.size());
  while (!utf8.empty()) {
    const char32_t character = NextCharacter(utf8);
    if (character < 0x10000) {
      utf16.push_back(static_cast<char16_t>(character));
    } else {
      // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give D83D and its low ten bits,
      // 0x200, give DE00.
      utf16.push_back(static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)));
      utf16.push_back(static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
    }
  }
  return utf16;
}

std::size_t CharacterPrefixSize(std::string_view utf8, std::size_t characters) {
  std::string_view rest = utf8;
  for (; characters > 0 && !rest.empty(); --characters) NextCharacter(rest);
  // The result is in bytes and does not split a valid character; text shorter than the count gives
  // its whole size.
  return utf8.size() - rest.size();
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (; !utf8.empty(); ++count) NextCharacter(utf8);
  return count;
}

bool HasCharacterBeyondBmp(std::string_view utf8) {
  while (!utf8.empty()) {
    // Refused bytes decode to U+FFFD, which is within the BMP, so malformed text alone does not
    // give true.
    if (NextCharacter(utf8) > 0xFFFF) return true;
  }
  return false;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

}  // namespace stw
