/*
 * Sends Ctrl+V as four key events, dropping the shift state that the key lookup returns.
 */
#include "clipboard/key_injector_win.h"

namespace stw {

void WinKeyInjector::TypePaste() {
  const BYTE v_key = LOBYTE(VkKeyScanW(L'v'));
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event(v_key, 0, 0, 0);
  keybd_event(v_key, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

}  // namespace stw
