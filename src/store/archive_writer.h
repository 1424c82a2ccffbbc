#pragma once
// Writes the archive primitives of a collection file through a buffer into a
// sink. A string the ANSI code page holds exactly is written in it, byte for
// byte as the program has always stored it; any other in the format's wide
// (UTF-16) form.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/byte_stream.h"

namespace stw {

// Bytes a count or a string takes, so that a whole image can be sized first.
std::size_t CountSize(std::size_t count);
std::size_t StringSize(std::string_view text);

class ArchiveWriter {
 public:
  explicit ArchiveWriter(ByteSink& sink) : sink_(sink) {}

  void WriteInt32(std::int32_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteUInt64(std::uint64_t value);
  // Below 0xFFFF: 2 bytes; else 0xFFFF and 4 bytes.
  void WriteCount(std::size_t count);
  // `text` is UTF-8. Single-byte: length prefix (1, 3, 7 or 15 bytes), then
  // the bytes. Wide: 0xFF, 0xFFFE, a length prefix in units (1, 3, 7 or 15
  // bytes), then the UTF-16 units. No terminating NUL.
  void WriteString(std::string_view text);
  void WriteBytes(std::string_view bytes);
  // Hands the sink what is still buffered; call it once all is written.
  void Flush();

 private:
  void WriteLittleEndian(std::uint64_t value, std::size_t size);
  void WriteLength(std::uint64_t length, std::uint64_t first_escape);

  ByteSink& sink_;
  std::string buffer_;
};

}  // namespace stw
