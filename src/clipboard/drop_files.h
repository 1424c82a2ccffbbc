#pragma once
// The file-drop block a paste of files places on the clipboard: a DROPFILES
// header of 20 bytes (pFiles 20, point 0,0, fNC 0, fWide, each a 32-bit
// little-endian number) followed by the paths, each ending in NUL, and one
// more NUL ending the list. The paths are single-byte (ANSI code page,
// fWide 0) when the code page holds every one of them, as the program has
// always written them, else UTF-16 (fWide 1).

#include <string>
#include <string_view>

namespace stw {

inline constexpr std::size_t kDropFilesHeaderSize = 20;

// The paths, each followed by NUL, then the closing NUL: "a\0b\0\0".
template <class Paths>
std::string PathList(const Paths& paths) {
  std::string list;
  for (std::string_view path : paths) {
    list += path;
    list += '\0';
  }
  list += '\0';
  return list;
}

// The whole block: the header, then `path_list` (UTF-8, as PathList builds
// it) in the single-byte form when it can be, else in the wide form.
std::string DropFilesBlock(std::string_view path_list);

}  // namespace stw
