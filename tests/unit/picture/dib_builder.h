#pragma once
// Writes packed DIBs field by field, so that a test states each header and
// its pixels as numbers and gets the bytes a program would have put on the
// clipboard.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace stw::testing {

struct DibLayout {
  std::uint32_t header_size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows from the top
  std::uint16_t bit_count = 24;
  std::uint32_t compression = 0;
  std::uint32_t colours_used = 0;
  // Inside headers of 52 bytes and more: R, G, B, A.
  std::array<std::uint32_t, 4> header_masks{};
  // Written after the header (after a 40-byte one, for bit fields).
  std::vector<std::uint32_t> masks_after{};
  // 0x00RRGGBB each, written as B, G, R, 0.
  std::vector<std::uint32_t> palette{};
  // Top row first whatever the height's sign; each value is a palette index,
  // a 16- or 32-bit pixel, or 0xRRGGBB for 24 bits.
  std::vector<std::vector<std::uint32_t>> rows{};
};

// Bytes past the fourth are 0 (pixels of 48 and 64 bits).
inline void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(i < 4 ? static_cast<char>(value >> (8 * i) & 0xFF) : '\0');
}

inline std::string PackedRow(const std::vector<std::uint32_t>& values, int bit_count) {
  std::string row;
  if (bit_count == 0) {
    // A bit count no reader takes: no pixel bytes.
  } else if (bit_count < 8) {
    row.assign((values.size() * bit_count + 7) / 8, '\0');
    for (std::size_t x = 0; x < values.size(); ++x) {
      const std::size_t bit = x * bit_count;
      row[bit / 8] = static_cast<char>(row[bit / 8] | values[x] << (8 - bit_count - bit % 8));
    }
  } else {
    for (std::uint32_t value : values) PutLittleEndian(row, value, bit_count / 8);
  }
  row.resize((row.size() + 3) / 4 * 4, '\0');
  return row;
}

inline std::string BuildDib(const DibLayout& layout) {
  std::string out;
  PutLittleEndian(out, layout.header_size, 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(layout.width), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(layout.height), 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, layout.bit_count, 2);
  PutLittleEndian(out, layout.compression, 4);
  PutLittleEndian(out, 0, 4);  // image size: readers work it out
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, layout.colours_used, 4);
  PutLittleEndian(out, 0, 4);
  for (std::uint32_t mask : layout.header_masks) {
    if (out.size() < layout.header_size) PutLittleEndian(out, mask, 4);
  }
  out.resize(layout.header_size, '\0');
  for (std::uint32_t mask : layout.masks_after) PutLittleEndian(out, mask, 4);
  for (std::uint32_t colour : layout.palette) PutLittleEndian(out, colour, 4);
  const bool top_down = layout.height < 0;
  for (std::size_t i = 0; i < layout.rows.size(); ++i) {
    out += PackedRow(layout.rows[top_down ? i : layout.rows.size() - 1 - i], layout.bit_count);
  }
  return out;
}

}  // namespace stw::testing
