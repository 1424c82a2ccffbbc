/*
 * Supplies what the journal code needs from Windows: a folder to write in, a number for this
 * computer, the stamp of a collection file, and the clock both as a number and as text. Nothing is
 * held in memory between calls, so each stamp is read afresh from disk. A missing file gives a
 * zero stamp, and a time that cannot be converted gives an empty text.
 */
#include "store/journal_files_win.h"

#include <windows.h>

#include <bcrypt.h>
#include <shlobj.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "base/wide_text_win.h"
#include "store/crc32c.h"
#include "store/file_io.h"

namespace stw {
namespace {

// Between 1601 (FILETIME's start) and 1970, in 100 ns steps.
constexpr std::uint64_t kFileTimeAt1970 = 116444736000000000;
constexpr std::size_t kStampPiece = 1 << 20;

std::uint64_t RandomNumber() {
  std::uint64_t value = 0;
  // The system generator returns zero on success. Otherwise the performance counter, spread by the
  // multiplier and mixed with the process id, stands in for it.
  if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&value), sizeof value, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    value = static_cast<std::uint64_t>(counter.QuadPart) * 0x9E3779B97F4A7C15 ^ GetCurrentProcessId();
  }
  // Machine 0 numbers what a collection file holds.
  return value == 0 ? 1 : value;
}

}  // namespace

std::wstring JournalFolder() {
  wchar_t local[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, local))) {
    GetTempPathW(MAX_PATH, local);
  }
  const std::wstring folder = std::wstring(local) + L"\\Stashwick\\Journals";
  SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  return folder;
}

std::uint64_t MachineId(const std::wstring& folder) {
  const std::string path = Narrow(folder + L"\\machine-id");
  std::string text;
  unsigned long long id = 0;
  // Zero counts as no identity, so a missing, unreadable or zero file leads to a new number,
  // written back as 16 hex digits.
  if (ReadWholeFile(path, text) == FileStatus::kOk && std::sscanf(text.c_str(), "%16llx", &id) == 1 && id != 0) {
    return id;
  }
  id = RandomNumber();
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", id);
  WriteFileAtomically(path, digits);
  return id;
}

BaseFile StampOf(const std::string& path) {
  BaseFile stamp;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) return stamp;
  // Windows gives size and time as two 32-bit halves. The high one is widened before the shift:
  // halves 1 and 5 make 4294967301.
  stamp.size = std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
  stamp.mtime = std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 | data.ftLastWriteTime.dwLowDateTime;
  ReadFileStreamed(path, [&](ByteSource& source) {
    std::vector<char> piece(kStampPiece);
    while (source.Remaining() > 0) {
      const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(source.Remaining(), piece.size()));
      if (!source.Read(piece.data(), size)) return;
      // The running checksum is passed back in, so the pieces add up to one CRC of the whole file
      // without holding it all in memory.
      stamp.crc = Crc32c(std::string_view(piece.data(), size), stamp.crc);
    }
  });
  return stamp;
}

std::uint64_t MillisNow() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

std::string LocalTimeText(std::uint64_t millis_since_1970) {
  // Milliseconds become 100 ns steps counted from 1601: 1000 ms after 1970 is 116444736010000000.
  const std::uint64_t ticks = millis_since_1970 * 10000 + kFileTimeAt1970;
  const FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME universal{};
  SYSTEMTIME local{};
  if (!FileTimeToSystemTime(&utc, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
    return std::string();
  }
  wchar_t date[80] = {};
  wchar_t time[80] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 80);
  GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &local, nullptr, time, 80);
  return Narrow(std::wstring(date) + L" " + time);
}

}  // namespace stw
