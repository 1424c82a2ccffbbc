#pragma once
// The system's single-byte (ANSI) code page, in which collection files keep
// every string it can hold exactly; the program itself holds UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace stw {

std::string AnsiToUtf8(std::string_view ansi);

// The code page's bytes for `utf8` when they give back exactly that text,
// else nothing (no look-alike is ever chosen).
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);

}  // namespace stw
