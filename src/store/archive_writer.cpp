#include "store/archive_writer.h"

namespace stw {
namespace {

void WriteLittleEndian(std::string& out, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i, value >>= 8) out.push_back(static_cast<char>(value & 0xFF));
}

}  // namespace

std::size_t CountSize(std::size_t count) { return count < 0xFFFF ? 2 : 6; }

std::size_t StringSize(std::string_view text) {
  const std::size_t length = text.size();
  // 0xFFFE never takes the 3-byte prefix: it would read as the wide marker.
  const std::size_t prefix = length < 0xFF ? 1 : length < 0xFFFE ? 3 : length < 0xFFFFFFFF ? 7 : 15;
  return prefix + length;
}

void WriteInt32(std::string& out, std::int32_t value) {
  WriteLittleEndian(out, static_cast<std::uint32_t>(value), 4);
}

void WriteCount(std::string& out, std::size_t count) {
  if (count < 0xFFFF) return WriteLittleEndian(out, count, 2);
  WriteLittleEndian(out, 0xFFFF, 2);
  WriteLittleEndian(out, count, 4);
}

void WriteString(std::string& out, std::string_view text) {
  const std::uint64_t length = text.size();
  if (length < 0xFF) {
    WriteLittleEndian(out, length, 1);
  } else {
    WriteLittleEndian(out, 0xFF, 1);
    if (length < 0xFFFE) {
      WriteLittleEndian(out, length, 2);
    } else {
      WriteLittleEndian(out, 0xFFFF, 2);
      if (length < 0xFFFFFFFF) {
        WriteLittleEndian(out, length, 4);
      } else {
        WriteLittleEndian(out, 0xFFFFFFFF, 4);
        WriteLittleEndian(out, length, 8);
      }
    }
  }
  out.append(text);
}

}  // namespace stw
