#pragma once
// Writes the archive primitives of a collection file, byte for byte as the
// program has always stored them, and tells their sizes beforehand so that an
// image is built in one allocation.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace stw {

std::size_t CountSize(std::size_t count);
std::size_t StringSize(std::string_view text);

void WriteInt32(std::string& out, std::int32_t value);
// Below 0xFFFF: 2 bytes; else 0xFFFF and 4 bytes.
void WriteCount(std::string& out, std::size_t count);
// Length prefix (1, 3, 7 or 15 bytes), then the bytes, no terminating NUL.
void WriteString(std::string& out, std::string_view text);

}  // namespace stw
