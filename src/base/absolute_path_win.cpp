/*
 * Resolves a path in two system calls, one for the buffer size and one for the text.
 */
#include "base/absolute_path_win.h"

#include <windows.h>

#include <vector>

#include "base/wide_text_win.h"

namespace stw {

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  const std::wstring wide = Widen(path);
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::vector<wchar_t> full(size);
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  // On success the length leaves out the terminator that size counts: C:\a.txt gives size 9,
  // length 8. A length of size or more means the buffer was too small.
  return length > 0 && length < size ? Narrow(std::wstring_view(full.data(), length)) : path;
}

}  // namespace stw
