#pragma once
// Small helpers over the registry for the framework's own entries (the
// recent-file list, the shell file type, the frame's placement).

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/handles_win.h"

namespace stw {

// Opens the key, creating it and any missing parents, for reading and writing.
UniqueRegKey CreateRegistryKey(HKEY root, const std::string& path);
// Opens an existing key; empty when it does not exist.
UniqueRegKey OpenRegistryKey(HKEY root, const std::string& path, REGSAM access = KEY_READ);

// A REG_SZ value ("" names the default value); empty when missing or of another type.
std::optional<std::string> ReadRegistryString(HKEY key, const std::string& name);
bool WriteRegistryString(HKEY key, const std::string& name, const std::string& value);
// A REG_SZ value, or a REG_EXPAND_SZ one with its environment variables
// expanded; empty when missing, of another type or not expandable.
std::optional<std::string> ReadRegistryExpandedString(HKEY key, const std::string& name);

// The strings of a REG_MULTI_SZ value; empty when missing or of another type.
std::optional<std::vector<std::string>> ReadRegistryStringList(HKEY key, const std::string& name);
// Stores `strings` as REG_MULTI_SZ; an empty string would end the list early
// and is left out.
bool WriteRegistryStringList(HKEY key, const std::string& name, const std::vector<std::string>& strings);

bool DeleteRegistryValue(HKEY key, const std::string& name);

// Raw bytes of a REG_BINARY value; empty when missing or of another type.
std::optional<std::string> ReadRegistryBinary(HKEY key, const std::string& name);
bool WriteRegistryBinary(HKEY key, const std::string& name, const void* data, DWORD size);

}  // namespace stw
