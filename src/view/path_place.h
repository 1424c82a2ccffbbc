#pragma once
// What a path's spelling tells about where its file lives, before anything
// asks the file system: a network share, or a drive of this machine.

#include <optional>
#include <string_view>

namespace stw {

// "\\server\share\...", "//server/share/..." or "\\?\UNC\server\share\...".
bool IsNetworkSharePath(std::string_view path);

// The drive letter of "C:\..." or "\\?\C:\...", upper case; none otherwise.
std::optional<char> DriveLetterOf(std::string_view path);

}  // namespace stw
