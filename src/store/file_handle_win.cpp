/*
 * Implements the file interface on Win32 handles, held as integers so that the header needs no
 * windows.h. Paths are widened for the system calls, and found names are narrowed on the way back.
 * An OutputFile is opened without sharing, and that alone keeps RemoveUnlessInUse off it until
 * Finish or the destructor closes it. Transfers go in pieces until the full size has moved.
 */
#include "store/file_handle.h"

#include <windows.h>

#include <algorithm>

#include "base/wide_text_win.h"
#include "framework/handles_win.h"

namespace stw::file_handle {
namespace {

// ReadFile and WriteFile move at most a DWORD at a time.
constexpr std::size_t kLargestPiece = 1 << 30;

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// A failed open becomes -1, the kClosed of both classes, so IsOpen and the destructors need only
// one test.
std::intptr_t AsNumber(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle);
}

}  // namespace

InputFile::InputFile(const std::string& path) {
  // Others may read the file meanwhile but not write it.
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  LARGE_INTEGER size{};
  if (file != INVALID_HANDLE_VALUE && !GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return;
  }
  // A failed CreateFileW arrives here too: the handle becomes kClosed and the size stays 0.
  handle_ = AsNumber(file);
  size_ = static_cast<std::uint64_t>(size.QuadPart);
}

InputFile::~InputFile() {
  if (IsOpen()) CloseHandle(AsHandle(handle_));
}

bool InputFile::Read(char* destination, std::size_t size) {
  while (size > 0) {
    DWORD got = 0;
    const auto piece = static_cast<DWORD>(std::min(size, kLargestPiece));
    // At the end of the file ReadFile succeeds with zero bytes, so without the second test a file
    // shorter than asked for would keep this loop running forever.
    if (!ReadFile(AsHandle(handle_), destination, piece, &got, nullptr) || got == 0) return false;
    destination += got;
    size -= got;
  }
  return true;
}

OutputFile::~OutputFile() {
  if (handle_ != kClosed) CloseHandle(AsHandle(handle_));
}

Creation OutputFile::CreateNew(const std::string& path) {
  // CREATE_NEW fails when the name is taken, and the share mode of 0 shuts out other openings
  // until the handle is closed.
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return GetLastError() == ERROR_FILE_EXISTS ? Creation::kExists : Creation::kFailed;
  }
  handle_ = AsNumber(file);
  return Creation::kCreated;
}

bool OutputFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(bytes.size(), kLargestPiece));
    if (!WriteFile(AsHandle(handle_), bytes.data(), piece, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool OutputFile::Finish() {
  HANDLE file = AsHandle(handle_);
  // Cleared before the close, so that the destructor does not close the same handle again.
  handle_ = kClosed;
  const bool flushed = FlushFileBuffers(file) != FALSE;
  return CloseHandle(file) != FALSE && flushed;
}

bool Replace(const std::string& from, const std::string& to) {
  // Write-through makes the call wait until the move has reached the disk. Copying is not allowed,
  // so a move to another volume fails instead of becoming a copy that could stop halfway.
  return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

void Remove(const std::string& path) { DeleteFileW(Widen(path).c_str()); }

// An OutputFile shares nothing, so the system refuses to delete it while open.
bool RemoveUnlessInUse(const std::string& path) { return DeleteFileW(Widen(path).c_str()) != FALSE; }

std::vector<std::string> NameEndings(const std::string& prefix) {
  const std::wstring wide_prefix = Widen(prefix);
  // The colon covers paths such as "C:name". For "C:\a\b.tmp" the separator is at 4 of 10
  // characters, so last_part is 10 - 4 - 1 = 5, the length of "b.tmp".
  const std::size_t separator = wide_prefix.find_last_of(L"\\/:");
  const std::size_t last_part =
      separator == std::wstring::npos ? wide_prefix.size() : wide_prefix.size() - separator - 1;
  std::vector<std::string> endings;
  WIN32_FIND_DATAW found;
  // The pattern's match also takes short (8.3) names: each long name is checked again.
  UniqueFileSearch search(FindFirstFileW((wide_prefix + L"*").c_str(), &found));
  if (!search) return endings;
  do {
    const std::wstring_view name = found.cFileName;
    // Shorter names must be dropped before the comparison, which reads last_part characters of the
    // name.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name.size() < last_part) continue;
    if (CompareStringOrdinal(name.data(), static_cast<int>(last_part),
                             wide_prefix.data() + wide_prefix.size() - last_part, static_cast<int>(last_part),
                             TRUE) == CSTR_EQUAL) {
      endings.push_back(Narrow(name.substr(last_part)));
    }
  } while (FindNextFileW(search.get(), &found));
  return endings;
}

unsigned long ProcessId() { return GetCurrentProcessId(); }

}  // namespace stw::file_handle
