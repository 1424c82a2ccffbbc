/*
 * Keeps a control's focus flag in step with WM_UPDATEUISTATE, and sends that message to all
 * windows under a parent.
 */
#include "framework/focus_cues_win.h"

namespace stw {
namespace {

BOOL CALLBACK PassUiState(HWND child, LPARAM wparam) {
  SendMessageW(child, WM_UPDATEUISTATE, static_cast<WPARAM>(wparam), 0);
  return TRUE;
}

}  // namespace

void FocusCues::Update(WPARAM wparam) {
  // The high word holds the flags, the low word the action; a change without UISF_HIDEFOCUS leaves
  // hidden_ alone.
  if (!(HIWORD(wparam) & UISF_HIDEFOCUS)) return;
  if (LOWORD(wparam) == UIS_SET) hidden_ = true;
  if (LOWORD(wparam) == UIS_CLEAR) hidden_ = false;
}

void ShowFocusCues(HWND parent) {
  const WPARAM clear = MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS);
  SendMessageW(parent, WM_CHANGEUISTATE, clear, 0);
  // WORKAROUND: Wine 8 does not pass WM_CHANGEUISTATE on to the children.
  EnumChildWindows(parent, &PassUiState, static_cast<LPARAM>(clear));
}

}  // namespace stw
