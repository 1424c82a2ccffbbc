#pragma once
// The system's single-byte (ANSI) code page, into which wide strings read
// from a collection file are converted before they are kept.

#include <string>
#include <string_view>

namespace stw {

// UTF-16 to the ANSI code page; a character the code page cannot hold
// becomes '?' (Windows may choose a look-alike instead).
std::string WideToAnsi(std::u16string_view wide);

}  // namespace stw
