#pragma once
// The paths of a file drop (from the shell or the clipboard), each read whole.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace stw {

// Every path of the drop, in its order, whatever its length.
std::vector<std::string> DroppedPaths(HDROP drop);

// DragFinish at scope end: a drop received by a window is released on every path.
class DropScope {
 public:
  explicit DropScope(HDROP drop) : drop_(drop) {}
  ~DropScope() { DragFinish(drop_); }
  DropScope(const DropScope&) = delete;
  DropScope& operator=(const DropScope&) = delete;

 private:
  HDROP drop_;
};

}  // namespace stw
