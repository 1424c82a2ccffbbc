#pragma once
// Ctrl+V typed into the paste target through the system input stream.

#include "clipboard/paste.h"

namespace stw {

class WinKeyInjector : public KeyInjector {
 public:
  // SetForegroundWindow (result not looked at), 50 ms, then Ctrl down, v
  // down, v up, Ctrl up without pause; v is the key that types v on the
  // current layout, pressed without Shift.
  void SendPasteKeystroke(void* target_window) override;
};

}  // namespace stw
