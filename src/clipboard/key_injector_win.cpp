#include "clipboard/key_injector_win.h"

#include <windows.h>

namespace stw {
namespace {

// How long the target may take to come to the front, and how often we look.
constexpr DWORD kForegroundWaitMs = 1000;
constexpr DWORD kForegroundPollMs = 10;

// Brings `target` to the front and waits until it has been there for 50 ms,
// asking again whenever another window took the front back; gives up after
// kForegroundWaitMs. A null or gone target is not waited for.
// WORKAROUND: under Wine without a window manager the front changes only
// once X has moved the focus, and a focus event still on its way can hand
// the front back to our window: keys typed then went to that window.
void BringToFront(HWND target) {
  const DWORD start = GetTickCount();
  for (;;) {
    SetForegroundWindow(target);
    while (IsWindow(target) && GetForegroundWindow() != target && GetTickCount() - start < kForegroundWaitMs) {
      Sleep(kForegroundPollMs);
      if (GetForegroundWindow() != target) SetForegroundWindow(target);
    }
    Sleep(50);
    if (!IsWindow(target) || GetForegroundWindow() == target || GetTickCount() - start >= kForegroundWaitMs) return;
  }
}

}  // namespace

void WinKeyInjector::SendPasteKeystroke(void* target_window) {
  BringToFront(static_cast<HWND>(target_window));
  const BYTE v_key = LOBYTE(VkKeyScanW(L'v'));
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event(v_key, 0, 0, 0);
  keybd_event(v_key, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

}  // namespace stw
