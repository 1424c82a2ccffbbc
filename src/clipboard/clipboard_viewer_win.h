#pragma once
// Membership of the clipboard-viewer chain for a window of ours: keeps the
// next viewer, passes each change notice on, follows the chain's changes and
// leaves it when the window is destroyed.
//
// Wiring in the clipboard watcher's window (ClipboardWatcher): a member
// `ClipboardViewerChain chain_`; its WindowProc first offers every message
// to chain_.HandleMessage; once created, it calls chain_.Join(hwnd(), ...)
// with the watcher's notice handler.

#include <windows.h>

#include <functional>

namespace stw {

class ClipboardViewerChain {
 public:
  ClipboardViewerChain() = default;
  ~ClipboardViewerChain() { Leave(); }
  ClipboardViewerChain(const ClipboardViewerChain&) = delete;
  ClipboardViewerChain& operator=(const ClipboardViewerChain&) = delete;

  // Registers `self`. `on_change` runs for every notice, the one the system
  // sends during registration included (that one is not passed on: the
  // rest of the chain saw no change). Once per window; false if joined.
  bool Join(HWND self, std::function<void()> on_change);

  // To be called first from the window procedure of `self`. True when the
  // message was the chain's alone and `*result` is the answer; WM_DESTROY is
  // acted on (the window leaves the chain) but left to the window as well.
  bool HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

  void Leave();
  bool joined() const { return self_ != nullptr; }

 private:
  HWND self_ = nullptr;
  HWND next_ = nullptr;
  bool registering_ = false;
  std::function<void()> on_change_;
};

}  // namespace stw
