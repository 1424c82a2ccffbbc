#pragma once
// Collection bytes as Windows-1252 text in UTF-8, and back. The five bytes
// the code page leaves unassigned travel as U+0081, U+008D, U+008F, U+0090
// and U+009D, so every byte value survives the round trip.

#include <optional>
#include <string>
#include <string_view>

namespace stw::swk {

std::string Windows1252ToUtf8(std::string_view bytes);

// The first character of `utf8` that Windows-1252 cannot hold.
struct UnencodableCharacter {
  char32_t character;
};

// `utf8` must be valid UTF-8 (the JSON parser checks it).
std::string Utf8ToWindows1252(std::string_view utf8, std::optional<UnencodableCharacter>& failure);

}  // namespace stw::swk
