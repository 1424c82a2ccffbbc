#pragma once
// Reads the archive primitives of a collection file image: 32-bit numbers,
// element counts and strings. Every read fails with ArchiveError rather than
// go past the image's end, and no count or length is believed further than
// the rest of the image could hold.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/archive_error.h"
#include "store/byte_stream.h"

namespace stw {

class ArchiveReader {
 public:
  explicit ArchiveReader(ByteSource& source) : source_(source) {}

  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  std::uint64_t ReadUInt64();
  // Count encoding: 2 bytes, or 0xFFFF and then 4 bytes.
  std::uint32_t ReadCount();
  // Length-prefixed string, single-byte (ANSI code page) or wide (UTF-16),
  // as UTF-8: a wide one whole, never folded to the code page.
  std::string ReadString();
  std::string ReadBytes(std::uint64_t count);

  // Fails with kEndOfFile unless the rest of the image can hold `count`
  // elements of at least `min_bytes_each` bytes followed by `then_bytes`
  // more (the least that what is already announced after them takes), so
  // that a hostile count is refused before anything is reserved for it.
  void RequireRoomFor(std::uint64_t count, std::size_t min_bytes_each, std::uint64_t then_bytes = 0) const;

 private:
  struct Length {
    std::uint64_t units;
    bool wide;
  };
  Length ReadLength();
  void ReadInto(char* destination, std::uint64_t size);
  std::uint64_t ReadLittleEndian(std::size_t size);

  ByteSource& source_;
};

}  // namespace stw
