#pragma once
// Whole-file reads and all-or-nothing writes for opening and saving
// collections. Paths are single-byte (ANSI) strings.

#include <string>
#include <string_view>

namespace stw {

enum class FileStatus { kOk, kCannotOpen, kCannotCreate, kWriteFailed };

// Reads the whole file; kCannotOpen when it cannot be opened or read.
FileStatus ReadWholeFile(const std::string& path, std::string& bytes);

// Writes a temporary file beside `path`, flushes it, and only then puts it in place of `path`;
// on any failure the old file is left intact and the temporary removed.
FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace stw
