#pragma once
// A path as the system resolves it from the current folder, so that one
// file has one name whatever folder the program was started in.

#include <string>

namespace stw {

// The full path of `path` (UTF-8, like every path the program holds); the
// path itself when empty or when the system cannot resolve it.
std::string AbsolutePath(const std::string& path);

}  // namespace stw
