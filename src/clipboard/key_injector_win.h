#pragma once
// Ctrl+V typed into the paste target through the system input stream.

#include "clipboard/paste.h"

namespace stw {

class WinKeyInjector : public KeyInjector {
 public:
  // SetForegroundWindow, then a wait (up to 1 s) until the target is in
  // front, 50 ms, then Ctrl down, v down, v up, Ctrl up without pause; v is
  // the key that types v on the current layout, pressed without Shift. A
  // null or gone target is not waited for.
  void SendPasteKeystroke(void* target_window) override;
};

}  // namespace stw
