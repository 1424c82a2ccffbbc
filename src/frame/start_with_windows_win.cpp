/*
 * Switches the start at log-on by writing or deleting one string value of the current user.
 */
#include "frame/start_with_windows_win.h"

#include <windows.h>

#include "base/wide_text_win.h"
#include "frame/start_with_windows.h"
#include "framework/registry_win.h"

namespace stw {

bool StartsWithWindows() {
  UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, kRunKeyPath);
  return key && ReadRegistryString(key.get(), kRunValueName).has_value();
}

bool SetStartWithWindows(bool on) {
  UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, kRunKeyPath);
  if (!key) return false;
  if (on) return WriteRegistryString(key.get(), kRunValueName, BackgroundCommand(ThisExecutablePath()));
  // Deleting may fail because the value is already absent; reading it back turns that case into
  // success.
  return DeleteRegistryValue(key.get(), kRunValueName) || !ReadRegistryString(key.get(), kRunValueName);
}

std::string ThisExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A length equal to the buffer's size means the path was cut, so the buffer doubles, from 260
    // to 520 and on. A failure returns 0 and gives an empty path.
    if (length < path.size()) return Narrow(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

}  // namespace stw
