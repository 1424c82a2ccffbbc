/*
 * Reads and writes registry values as narrow strings, string lists or raw bytes, converting names
 * and text to and from UTF-16 at the API boundary. The readers share ReadRegistryValue, which
 * checks the stored type and returns the bytes, and the string readers then decode those bytes.
 * Key handles come from CreateRegistryKey or OpenRegistryKey, whose UniqueRegKey result must
 * outlive the calls that borrow its raw HKEY.
 */
#include "framework/registry_win.h"

#include "base/wide_text_win.h"

namespace stw {
namespace {

// Names and strings travel as UTF-16 (the W calls), so that a path in any
// script survives; the raw bytes of the value come back.
std::optional<std::string> ReadRegistryValue(HKEY key, const std::string& name, DWORD wanted_type) {
  const std::wstring wide_name = Widen(name);
  DWORD type = 0;
  DWORD size = 0;
  // Without a buffer the call reports just the type and the size in bytes, so a value of another
  // type is refused before anything is allocated.
  if (RegQueryValueExW(key, wide_name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != wanted_type) {
    return std::nullopt;
  }
  std::string bytes(size, '\0');
  // Another process may change the value between the two calls. The type is therefore checked
  // again, and a value that has grown past `size` makes the call fail.
  if (RegQueryValueExW(key, wide_name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) !=
          ERROR_SUCCESS ||
      type != wanted_type) {
    return std::nullopt;
  }
  // The second call set `size` to the bytes it really stored, which may be fewer than the first
  // call announced.
  bytes.resize(size);
  return bytes;
}

// The UTF-16 string a value's bytes hold, up to its first NUL.
std::wstring StringOfValue(const std::string& bytes) {
  // A stray odd byte is dropped: 7 stored bytes give 3 characters.
  std::wstring value(bytes.size() / sizeof(wchar_t), L'\0');
  bytes.copy(reinterpret_cast<char*>(value.data()), value.size() * sizeof(wchar_t));
  // The stored size counts the terminating NUL, when the writer put one.
  const std::size_t end = value.find(L'\0');
  if (end != std::wstring::npos) value.resize(end);
  return value;
}

}  // namespace

UniqueRegKey CreateRegistryKey(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  // An existing key is opened with its contents intact, so this also serves callers that can't
  // tell whether the key is there.
  if (RegCreateKeyExW(root, Widen(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return UniqueRegKey();
  }
  return UniqueRegKey(key);
}

UniqueRegKey OpenRegistryKey(HKEY root, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, Widen(path).c_str(), 0, access, &key) != ERROR_SUCCESS) return UniqueRegKey();
  return UniqueRegKey(key);
}

std::optional<std::string> ReadRegistryString(HKEY key, const std::string& name) {
  const std::optional<std::string> bytes = ReadRegistryValue(key, name, REG_SZ);
  if (!bytes) return std::nullopt;
  return Narrow(StringOfValue(*bytes));
}

std::optional<std::string> ReadRegistryExpandedString(HKEY key, const std::string& name) {
  // A REG_EXPAND_SZ value fails the REG_SZ type check here and is picked up by the second read.
  if (std::optional<std::string> plain = ReadRegistryString(key, name)) return plain;
  const std::optional<std::string> bytes = ReadRegistryValue(key, name, REG_EXPAND_SZ);
  if (!bytes) return std::nullopt;
  const std::wstring value = StringOfValue(*bytes);
  // Asked without a buffer, the call returns the needed length in characters, terminating NUL
  // included.
  const DWORD needed = ExpandEnvironmentStringsW(value.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring expanded(needed, L'\0');
  // A different count means the environment changed since the length was asked, so the text may be
  // cut off.
  if (ExpandEnvironmentStringsW(value.c_str(), expanded.data(), needed) != needed) return std::nullopt;
  expanded.resize(needed - 1);
  return Narrow(expanded);
}

std::optional<std::vector<std::string>> ReadRegistryStringList(HKEY key, const std::string& name) {
  const std::optional<std::string> bytes = ReadRegistryValue(key, name, REG_MULTI_SZ);
  if (!bytes) return std::nullopt;
  std::wstring all(bytes->size() / sizeof(wchar_t), L'\0');
  bytes->copy(reinterpret_cast<char*>(all.data()), all.size() * sizeof(wchar_t));
  // Strings end at each NUL; an empty one ends the list, whether or not the
  // writer put the final NUL.
  std::vector<std::string> strings;
  // For "a", NUL, "bc", NUL, NUL the starts are 0 and 2; the next start, 5, is a NUL and ends the
  // loop.
  for (std::size_t start = 0; start < all.size() && all[start] != L'\0';) {
    std::size_t end = all.find(L'\0', start);
    // An unterminated last string runs to the end of the data, and `start` then passes the size
    // and stops the loop.
    if (end == std::wstring::npos) end = all.size();
    strings.push_back(Narrow(std::wstring_view(all).substr(start, end - start)));
    start = end + 1;
  }
  return strings;
}

bool WriteRegistryStringList(HKEY key, const std::string& name, const std::vector<std::string>& strings) {
  std::wstring all;
  for (const std::string& text : strings) {
    if (!text.empty()) all += Widen(text) + L'\0';
  }
  // The closing NUL is written even for no strings, and ReadRegistryStringList turns that value
  // back into an empty list.
  all += L'\0';
  return RegSetValueExW(key, Widen(name).c_str(), 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(all.data()),
                        static_cast<DWORD>(all.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool DeleteRegistryValue(HKEY key, const std::string& name) {
  // False also when there was no such value to delete.
  return RegDeleteValueW(key, Widen(name).c_str()) == ERROR_SUCCESS;
}

bool WriteRegistryString(HKEY key, const std::string& name, const std::string& value) {
  const std::wstring wide = Widen(value);
  // The size is in bytes and includes the NUL: "abc" is stored as 8 bytes.
  return RegSetValueExW(key, Widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                        static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

std::optional<std::string> ReadRegistryBinary(HKEY key, const std::string& name) {
  return ReadRegistryValue(key, name, REG_BINARY);
}

bool WriteRegistryBinary(HKEY key, const std::string& name, const void* data, DWORD size) {
  return RegSetValueExW(key, Widen(name).c_str(), 0, REG_BINARY, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

}  // namespace stw
