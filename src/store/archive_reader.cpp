#include "store/archive_reader.h"

#include "store/ansi_code_page.h"

namespace stw {
namespace {

constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr std::uint64_t kLongestLength = 0x7FFFFFFF;

[[noreturn]] void FailEndOfFile() { throw ArchiveError(ArchiveError::Kind::kEndOfFile); }

}  // namespace

std::string_view ArchiveReader::Take(std::uint64_t size) {
  if (size > rest_.size()) FailEndOfFile();
  std::string_view taken = rest_.substr(0, static_cast<std::size_t>(size));
  rest_.remove_prefix(static_cast<std::size_t>(size));
  return taken;
}

std::uint64_t ArchiveReader::ReadLittleEndian(std::size_t size) {
  std::string_view bytes = Take(size);
  std::uint64_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

void ArchiveReader::RequireRoomFor(std::uint64_t count, std::size_t min_bytes_each) const {
  if (count > rest_.size() / min_bytes_each) FailEndOfFile();
}

std::int32_t ArchiveReader::ReadInt32() { return static_cast<std::int32_t>(ReadLittleEndian(4)); }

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
  if (!length.wide) return std::string(Take(length.units));
  RequireRoomFor(length.units, 2);
  std::string_view bytes = Take(length.units * 2);
  std::u16string wide(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < wide.size(); ++i) {
    wide[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return WideToAnsi(wide);
}

std::string ArchiveReader::ReadBytes(std::size_t count) { return std::string(Take(count)); }

}  // namespace stw
