#pragma once
// CRC-32C (Castagnoli), the checksum of journal records and of the file a
// journal started from. Eight bytes a step from tables, so that it needs no
// particular processor (the 32-bit build targets plain SSE2).

#include <cstdint>
#include <string_view>

namespace stw {

// The checksum of `bytes` continued from `crc` (0 to start).
std::uint32_t Crc32c(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace stw
