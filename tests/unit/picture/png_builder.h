#pragma once
// Writes PNG files chunk by chunk for tests: real CRCs and an uncompressed
// (stored) zlib stream, so that any decoder takes them, in every colour type
// and bit depth a test names.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace stw::testing {

inline std::string BigEndian32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

inline std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
  return BigEndian32(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian32(Crc32(type + data));
}

inline const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Colour types: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA.
inline std::string PngHeaderChunk(std::uint32_t width, std::uint32_t height, int bit_depth, int colour_type) {
  std::string data = BigEndian32(width) + BigEndian32(height);
  data += {static_cast<char>(bit_depth), static_cast<char>(colour_type), 0, 0, 0};
  return PngChunk("IHDR", data);
}

// zlib's stored blocks: no compression, nothing to get wrong.
inline std::string StoredZlib(const std::string& raw) {
  std::string out("\x78\x01", 2);
  std::size_t at = 0;
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + length == raw.size();
    out += {static_cast<char>(last ? 1 : 0), static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
            static_cast<char>(~length & 0xFF), static_cast<char>(~length >> 8 & 0xFF)};
    out.append(raw, at, length);
    at += length;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return out + BigEndian32(b << 16 | a);
}

struct PngLayout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bit_depth = 8;
  int colour_type = 6;
  // Each row's bytes as the format lays them out, without the filter byte.
  std::vector<std::string> rows{};
  // Extra chunks before the image data (PLTE, tRNS...), whole.
  std::string chunks_before_data{};
};

inline std::string BuildPng(const PngLayout& layout) {
  std::string raw;
  for (const std::string& row : layout.rows) raw += '\0' + row;  // filter: none
  return kPngSignature + PngHeaderChunk(layout.width, layout.height, layout.bit_depth, layout.colour_type) +
         layout.chunks_before_data + PngChunk("IDAT", StoredZlib(raw)) + PngChunk("IEND", "");
}

}  // namespace stw::testing
