#include "framework/dropped_paths_win.h"

#include "base/wide_text_win.h"

namespace stw {

std::vector<std::string> DroppedPaths(HDROP drop) {
  // The wide form gives every path whole, whichever form the drop holds.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::string> paths;
  paths.reserve(count);
  for (UINT i = 0; i < count; ++i) {
    // Asked for its length first, so that no path is cut.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
    paths.push_back(Narrow(path));
  }
  return paths;
}

}  // namespace stw
