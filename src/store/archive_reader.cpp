/*
 * Turns bytes from a ByteSource into numbers, counts and UTF-8 strings. The reads all come down to
 * ReadInto, which checks the room left and throws ArchiveError when the source falls short or
 * fails. Numbers are little-endian, and string lengths grow through escape values. Each read moves
 * the source on, so calls must follow the order in which the data was written.
 */
#include "store/archive_reader.h"

#include "base/utf8.h"
#include "store/ansi_code_page.h"

namespace stw {
namespace {

constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr std::uint64_t kLongestLength = 0x7FFFFFFF;

}  // namespace

void ArchiveReader::RequireRoomFor(std::uint64_t count, std::size_t min_bytes_each, std::uint64_t then_bytes) const {
  const std::uint64_t remaining = source_.Remaining();
  // Subtracting and dividing avoid the overflow that count * min_bytes_each could have. With 100
  // bytes left, 20 of them spoken for and 8 per element, at most 10 elements pass.
  // `min_bytes_each` must not be 0.
  if (then_bytes > remaining || count > (remaining - then_bytes) / min_bytes_each) {
    throw ArchiveError(ArchiveError::Kind::kEndOfFile);
  }
}

void ArchiveReader::ReadInto(char* destination, std::uint64_t size) {
  RequireRoomFor(size, 1);
  // A file that cannot be read on is reported as one that cannot be opened.
  if (!source_.Read(destination, static_cast<std::size_t>(size))) throw ArchiveError(ArchiveError::Kind::kGeneric);
}

std::string ArchiveReader::ReadBytes(std::uint64_t count) {
  // Checked here as well as in ReadInto, so that a false count fails before the string is
  // allocated.
  RequireRoomFor(count, 1);
  std::string bytes(static_cast<std::size_t>(count), '\0');
  ReadInto(bytes.data(), count);
  return bytes;
}

std::uint64_t ArchiveReader::ReadLittleEndian(std::size_t size) {
  char bytes[8];
  ReadInto(bytes, size);
  std::uint64_t value = 0;
  // Goes from the last byte to the first: 34 12 gives 0x12, then 0x1234.
  for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

std::int32_t ArchiveReader::ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }

std::uint32_t ArchiveReader::ReadUInt32() { return static_cast<std::uint32_t>(ReadLittleEndian(4)); }

std::uint64_t ArchiveReader::ReadUInt64() { return ReadLittleEndian(8); }

std::uint32_t ArchiveReader::ReadCount() {
  const auto count = static_cast<std::uint32_t>(ReadLittleEndian(2));
  if (count < 0xFFFF) return count;
  return static_cast<std::uint32_t>(ReadLittleEndian(4));
}

ArchiveReader::Length ArchiveReader::ReadLength() {
  bool wide = false;
  std::uint64_t value = ReadLittleEndian(1);
  if (value < 0xFF) return {value, wide};
  value = ReadLittleEndian(2);
  // The marker is not a length: the real one follows, starting again from its 1-byte form.
  if (value == kWideMarker) {
    wide = true;
    value = ReadLittleEndian(1);
    if (value < 0xFF) return {value, wide};
    value = ReadLittleEndian(2);
  }
  if (value < 0xFFFF) return {value, wide};
  value = ReadLittleEndian(4);
  if (value < 0xFFFFFFFF) return {value, wide};
  value = ReadLittleEndian(8);
  if (value > kLongestLength) throw ArchiveError(ArchiveError::Kind::kGeneric);
  return {value, wide};
}

std::string ArchiveReader::ReadString() {
  const Length length = ReadLength();
  if (!length.wide) {
    std::string bytes = ReadBytes(length.units);
    return IsAscii(bytes) ? bytes : AnsiToUtf8(bytes);
  }
  // Checked in units before the length is doubled for ReadBytes.
  RequireRoomFor(length.units, 2);
  const std::string bytes = ReadBytes(length.units * 2);
  std::u16string wide(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < wide.size(); ++i) {
    wide[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return Utf16ToUtf8(wide);
}

}  // namespace stw
