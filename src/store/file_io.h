#pragma once
// Whole-file reads and all-or-nothing writes for opening and saving
// collections. Paths are single-byte (ANSI) strings.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/file_status.h"
#include "store/byte_stream.h"

namespace stw {

// Reads the whole file; kCannotOpen when it cannot be opened or read.
FileStatus ReadWholeFile(const std::string& path, std::string& bytes);

// Writes a temporary file beside `path`, flushes it, and only then puts it in place of `path`;
// on any failure the old file is left intact and the temporary removed.
FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes the temporaries that saves of `path` killed midway left beside it
// (only names of the form WriteFileAtomically gives them, and none that a
// save still writes); the count removed. Every save of `path` does this first.
int RemoveLeftoverTemporaries(const std::string& path);

// What a save has written and flushed and is about to put in place.
struct WrittenFile {
  std::uint64_t size = 0;
  std::uint32_t crc = 0;  // CRC-32C of all of it
};
// Told of the new file once it is whole, before it replaces the old one.
using BeforeReplace = std::function<void(const WrittenFile&)>;

// The same two, streamed, for files too large to hold in memory beside the
// collection they carry. `consume` reads the file through the source it is
// given (kCannotOpen only when the file cannot be opened; a failed read shows
// as ByteSource::Read returning false). `produce` writes the new content
// through the sink; a failed write anywhere fails the whole save, and then
// `before_replace` is not called.
FileStatus ReadFileStreamed(const std::string& path, const std::function<void(ByteSource&)>& consume);
FileStatus WriteFileAtomicallyStreamed(const std::string& path, const std::function<void(ByteSink&)>& produce,
                                       const BeforeReplace& before_replace = {});

}  // namespace stw
