#include "framework/reflect_win.h"

#include "framework/window_win.h"

namespace stw {

bool ReflectToChild(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  HWND child = nullptr;
  LRESULT consumed_result = 0;
  switch (message) {
    case WM_COMMAND:
      child = reinterpret_cast<HWND>(lparam);  // null for menus and accelerators
      break;
    case WM_DRAWITEM:
      child = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)->hwndItem;
      consumed_result = TRUE;
      break;
    default:
      return false;
  }
  // Only our own windows know the reflected messages; a system control
  // might give them another meaning.
  if (!child || !Window::FromHandle(child)) return false;
  if (SendMessageW(child, kReflectedMessageBase + message, wparam, lparam) == 0) return false;
  *result = consumed_result;
  return true;
}

}  // namespace stw
