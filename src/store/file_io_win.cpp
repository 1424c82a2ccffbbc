/*
 * Reads whole files and replaces files atomically through the ANSI Win32 calls. A save creates a
 * temporary beside the target, writes and flushes it, closes it and moves it over the target; a
 * failure after creation deletes the temporary. Reads collect into a local string that reaches the
 * caller only on success.
 */
#include "store/file_io.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>

#include "framework/handles_win.h"

namespace stw {
namespace {

// WriteFile and ReadFile move at most a DWORD at a time; smaller pieces also
// keep each call short on network drives.
constexpr std::size_t kChunk = 1 << 24;

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<DWORD>(std::min(bytes.size(), kChunk));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), piece, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// For "a.stw" in process 1234 the first name is "a.stw.tmp1234-0". The counter is atomic so that
// saves on several threads get different names.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> next{0};
  return path + ".tmp" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(next++);
}

}  // namespace

FileStatus ReadWholeFile(const std::string& path, std::string& bytes) {
  // Others may read the file meanwhile but not write it.
  UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size)) return FileStatus::kCannotOpen;
  // Compared in 64 bits, before the cast to size_t below, which in a 32-bit build would cut off
  // the upper half.
  if (static_cast<unsigned long long>(size.QuadPart) > std::string().max_size()) return FileStatus::kCannotOpen;
  std::string read;
  try {
    read.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return FileStatus::kCannotOpen;
  } catch (const std::length_error&) {
    return FileStatus::kCannotOpen;
  }
  std::size_t done = 0;
  while (done < read.size()) {
    // kChunk is 16 MB, so a file of 40 MB is read in pieces of 16, 16 and 8.
    const auto piece = static_cast<DWORD>(std::min(read.size() - done, kChunk));
    DWORD got = 0;
    if (!ReadFile(file.get(), read.data() + done, piece, &got, nullptr)) return FileStatus::kCannotOpen;
    // An end earlier than the size promised is accepted, and the string is cut to what was read.
    if (got == 0) break;
    done += got;
  }
  read.resize(done);
  bytes = std::move(read);
  return FileStatus::kOk;
}

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temporary;
  UniqueFile file;
  for (int attempt = 0; attempt < 100 && !file; ++attempt) {
    temporary = TemporaryName(path);
    // CREATE_NEW refuses a name already taken, the one error that leads to another attempt.
    file.reset(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!file) return FileStatus::kCannotCreate;
  const bool written = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
  // The handle shares nothing, so it must be closed before the file can be moved or deleted.
  file.reset();
  // After a failed write the move is skipped, so the old file stays in place.
  if (!written ||
      !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temporary.c_str());
    return FileStatus::kWriteFailed;
  }
  return FileStatus::kOk;
}

}  // namespace stw
