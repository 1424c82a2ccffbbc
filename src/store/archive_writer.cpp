#include "store/archive_writer.h"

namespace stw {
namespace {

// Small pieces gather in the buffer; a piece this long goes to the sink as it is.
constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

std::size_t CountSize(std::size_t count) { return count < 0xFFFF ? 2 : 6; }

std::size_t StringSize(std::string_view text) {
  const std::size_t length = text.size();
  // 0xFFFE never takes the 3-byte prefix: it would read as the wide marker.
  const std::size_t prefix = length < 0xFF ? 1 : length < 0xFFFE ? 3 : length < 0xFFFFFFFF ? 7 : 15;
  return prefix + length;
}

void ArchiveWriter::WriteLittleEndian(std::uint64_t value, std::size_t size) {
  char bytes[8];
  for (std::size_t i = 0; i < size; ++i, value >>= 8) bytes[i] = static_cast<char>(value & 0xFF);
  WriteBytes(std::string_view(bytes, size));
}

void ArchiveWriter::WriteBytes(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  if (bytes.size() >= kBufferSize) {
    sink_.Write(bytes);
  } else {
    if (buffer_.capacity() < kBufferSize) buffer_.reserve(kBufferSize);
    buffer_.append(bytes);
  }
}

void ArchiveWriter::Flush() {
  if (buffer_.empty()) return;
  sink_.Write(buffer_);
  buffer_.clear();
}

void ArchiveWriter::WriteInt32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }

void ArchiveWriter::WriteCount(std::size_t count) {
  if (count < 0xFFFF) return WriteLittleEndian(count, 2);
  WriteLittleEndian(0xFFFF, 2);
  WriteLittleEndian(count, 4);
}

void ArchiveWriter::WriteString(std::string_view text) {
  const std::uint64_t length = text.size();
  if (length < 0xFF) {
    WriteLittleEndian(length, 1);
  } else {
    WriteLittleEndian(0xFF, 1);
    if (length < 0xFFFE) {
      WriteLittleEndian(length, 2);
    } else {
      WriteLittleEndian(0xFFFF, 2);
      if (length < 0xFFFFFFFF) {
        WriteLittleEndian(length, 4);
      } else {
        WriteLittleEndian(0xFFFFFFFF, 4);
        WriteLittleEndian(length, 8);
      }
    }
  }
  WriteBytes(text);
}

}  // namespace stw
