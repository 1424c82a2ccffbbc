#pragma once
// Ctrl+V typed through the system input stream, and the paste target as the
// paste engine waits for it: a window of another program brought to the front.

#include <windows.h>

#include "clipboard/paste.h"
#include "clipboard/target_wait.h"

namespace stw {

class WinKeyInjector : public KeyInjector {
 public:
  // Ctrl down, v down, v up, Ctrl up without pause; v is the key that types
  // v on the current layout, pressed without Shift.
  void TypePaste() override;
};

class WinTargetWindow : public TargetWindow {
 public:
  explicit WinTargetWindow(HWND target) : target_(target) {}

  bool Exists() override { return target_ && IsWindow(target_); }
  void BringToFront() override { SetForegroundWindow(target_); }
  bool IsInFront() override { return GetForegroundWindow() == target_; }
  void Pause(unsigned ms) override { Sleep(ms); }

 private:
  HWND target_;
};

}  // namespace stw
