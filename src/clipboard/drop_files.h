#pragma once
// The file-drop block a paste of files places on the clipboard: a DROPFILES
// header of 20 bytes (pFiles 20, point 0,0, fNC 0, fWide 0, each a 32-bit
// little-endian number) followed by single-byte paths, each ending in NUL,
// and one more NUL ending the list.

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

// The whole block: the header, then `path_list` as PathList builds it.
std::string DropFilesBlock(std::string_view path_list);

}  // namespace stw
