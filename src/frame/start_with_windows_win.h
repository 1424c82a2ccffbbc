#pragma once
// Start With Windows: a value "Stashwick" under the current user's
// Software\Microsoft\Windows\CurrentVersion\Run that starts this program
// with /background.

#include <string>

namespace stw {

inline constexpr char kRunKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kRunValueName[] = "Stashwick";

// Whether the value is there (whatever program path it names).
bool StartsWithWindows();
// Writes the value for this executable, or removes it; false when the
// registry refused.
bool SetStartWithWindows(bool on);

// The full path of this process's executable.
std::string ThisExecutablePath();

}  // namespace stw
