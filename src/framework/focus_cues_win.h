#pragma once
// Focus rectangles of the controls we draw ourselves stay hidden until the
// keyboard is used, as with the system's controls (WM_UPDATEUISTATE).

#include <windows.h>

namespace stw {

class FocusCues {
 public:
  bool hidden() const { return hidden_; }
  // From WM_UPDATEUISTATE's wparam.
  void Update(WPARAM wparam);

 private:
  // WORKAROUND: Wine 8 keeps no UI state (WM_QUERYUISTATE answers 0 and
  // WM_CHANGEUISTATE reaches no child), so each control keeps its own.
  bool hidden_ = true;
};

// The keyboard is in use in `parent`: its children show their focus.
void ShowFocusCues(HWND parent);

}  // namespace stw
