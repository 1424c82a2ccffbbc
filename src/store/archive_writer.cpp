/*
 * Writes numbers, counts and strings in the little-endian layout that ArchiveReader reads, and
 * computes in advance how many bytes a count or string will take. Everything passes through
 * WriteBytes, which gathers small pieces in a buffer and hands large ones straight to the sink.
 * Buffered bytes reach the sink only through Flush, so one is needed after the last write.
 */
#include "store/archive_writer.h"

#include <optional>

#include "base/utf8.h"
#include "store/ansi_code_page.h"

namespace stw {
namespace {

// Small pieces gather in the buffer; a piece this long goes to the sink as it is.
constexpr std::size_t kBufferSize = 64 * 1024;

// The 3-byte prefix of a single-byte string never holds 0xFFFE: it would
// read as the wide marker. After the marker it may.
constexpr std::uint64_t kNarrowEscape = 0xFFFE;
constexpr std::uint64_t kWideEscape = 0xFFFF;
constexpr std::size_t kWideMarkerSize = 3;

std::size_t LengthSize(std::uint64_t length, std::uint64_t first_escape) {
  // The sizes add up the escapes WriteLength emits: 1, 1 + 2, 1 + 2 + 4 and 1 + 2 + 4 + 8 bytes.
  // The two must change together.
  return length < 0xFF ? 1 : length < first_escape ? 3 : length < 0xFFFFFFFF ? 7 : 15;
}

std::string UnitBytes(std::u16string_view units) {
  std::string bytes(units.size() * 2, '\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
  }
  return bytes;
}

}  // namespace

// Matches WriteCount: 2 bytes, or the 0xFFFF escape and 4 more.
std::size_t CountSize(std::size_t count) { return count < 0xFFFF ? 2 : 6; }

std::size_t StringSize(std::string_view text) {
  // Takes the same three branches in the same order as WriteString, or the size would not match
  // the bytes written.
  if (IsAscii(text)) return LengthSize(text.size(), kNarrowEscape) + text.size();
  if (const std::optional<std::string> ansi = Utf8ToAnsi(text))
    return LengthSize(ansi->size(), kNarrowEscape) + ansi->size();
  const std::size_t units = Utf8ToUtf16(text).size();
  return kWideMarkerSize + LengthSize(units, kWideEscape) + 2 * units;
}

void ArchiveWriter::WriteLittleEndian(std::uint64_t value, std::size_t size) {
  char bytes[8];
  for (std::size_t i = 0; i < size; ++i, value >>= 8) bytes[i] = static_cast<char>(value & 0xFF);
  WriteBytes(std::string_view(bytes, size));
}

void ArchiveWriter::WriteBytes(std::string_view bytes) {
  // Flushing first keeps the order: a large piece written directly must not overtake bytes still
  // in the buffer.
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  if (bytes.size() >= kBufferSize) {
    sink_.Write(bytes);
  } else {
    // Reserved on first use; clear() normally keeps the capacity, so later rounds do not allocate
    // again.
    if (buffer_.capacity() < kBufferSize) buffer_.reserve(kBufferSize);
    buffer_.append(bytes);
  }
}

void ArchiveWriter::Flush() {
  if (buffer_.empty()) return;
  sink_.Write(buffer_);
  buffer_.clear();
}

void ArchiveWriter::WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }

void ArchiveWriter::WriteUInt32(std::uint32_t value) { WriteLittleEndian(value, 4); }

void ArchiveWriter::WriteUInt64(std::uint64_t value) { WriteLittleEndian(value, 8); }

void ArchiveWriter::WriteCount(std::size_t count) {
  // 0xFFFF itself already needs the long form, since the reader takes it as the escape.
  if (count < 0xFFFF) return WriteLittleEndian(count, 2);
  WriteLittleEndian(0xFFFF, 2);
  WriteLittleEndian(count, 4);
}

void ArchiveWriter::WriteLength(std::uint64_t length, std::uint64_t first_escape) {
  if (length < 0xFF) return WriteLittleEndian(length, 1);
  WriteLittleEndian(0xFF, 1);
  // A single-byte string of 65534 bytes fails this test and is written as FF, FF FF, FE FF 00 00.
  if (length < first_escape) return WriteLittleEndian(length, 2);
  WriteLittleEndian(0xFFFF, 2);
  if (length < 0xFFFFFFFF) return WriteLittleEndian(length, 4);
  WriteLittleEndian(0xFFFFFFFF, 4);
  WriteLittleEndian(length, 8);
}

void ArchiveWriter::WriteString(std::string_view text) {
  if (IsAscii(text)) {
    WriteLength(text.size(), kNarrowEscape);
    return WriteBytes(text);
  }
  // Text the code page cannot give back exactly falls through to the wide form below.
  if (const std::optional<std::string> ansi = Utf8ToAnsi(text)) {
    WriteLength(ansi->size(), kNarrowEscape);
    return WriteBytes(*ansi);
  }
  const std::u16string units = Utf8ToUtf16(text);
  // FF FE FF is the wide marker. The length after it counts UTF-16 units, not bytes.
  WriteLittleEndian(0xFF, 1);
  WriteLittleEndian(0xFFFE, 2);
  WriteLength(units.size(), kWideEscape);
  WriteBytes(UnitBytes(units));
}

}  // namespace stw
