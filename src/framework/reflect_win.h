#pragma once
// Notifications reflected back to the control that sent them, so that a
// control can react to its own EN_CHANGE or draw itself on WM_DRAWITEM.
//
// A parent that hosts such controls passes its WM_COMMAND and WM_DRAWITEM
// messages here first:
//   LRESULT result;
//   if (ReflectToChild(message, wparam, lparam, &result)) return result;
// The control receives kReflectedMessageBase + message with the same
// parameters and returns non-zero when it consumed the notification; the
// parent then does not handle it.

#include <windows.h>

namespace stw {

inline constexpr UINT kReflectedMessageBase = WM_USER + 0x1C00;
inline constexpr UINT kReflectedCommand = kReflectedMessageBase + WM_COMMAND;
inline constexpr UINT kReflectedDrawItem = kReflectedMessageBase + WM_DRAWITEM;

// True when the sending child is one of our windows and consumed the
// message; `result` is then what the parent returns.
bool ReflectToChild(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

}  // namespace stw
