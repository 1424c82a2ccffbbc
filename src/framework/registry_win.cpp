#include "framework/registry_win.h"

namespace stw {
namespace {

std::optional<std::string> ReadRegistryValue(HKEY key, const std::string& name, DWORD wanted_type) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wanted_type) {
    return std::nullopt;
  }
  std::string bytes(size, '\0');
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) !=
          ERROR_SUCCESS ||
      type != wanted_type) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace

UniqueRegKey CreateRegistryKey(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return UniqueRegKey();
  }
  return UniqueRegKey(key);
}

UniqueRegKey OpenRegistryKey(HKEY root, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, access, &key) != ERROR_SUCCESS) return UniqueRegKey();
  return UniqueRegKey(key);
}

std::optional<std::string> ReadRegistryString(HKEY key, const std::string& name) {
  std::optional<std::string> value = ReadRegistryValue(key, name, REG_SZ);
  if (value) {
    // The stored size counts the terminating NUL, when the writer put one.
    const std::size_t end = value->find('\0');
    if (end != std::string::npos) value->resize(end);
  }
  return value;
}

bool WriteRegistryString(HKEY key, const std::string& name, const std::string& value) {
  return RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

std::optional<std::string> ReadRegistryBinary(HKEY key, const std::string& name) {
  return ReadRegistryValue(key, name, REG_BINARY);
}

bool WriteRegistryBinary(HKEY key, const std::string& name, const void* data, DWORD size) {
  return RegSetValueExA(key, name.c_str(), 0, REG_BINARY, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

}  // namespace stw
