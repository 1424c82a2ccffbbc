/*
 * Runs the modal hotkey dialog around a DialogState on the caller's stack, whose address travels
 * in through the init parameter and is kept in DWLP_USER for later commands. OK passes the chosen
 * value to `accept` and closes the dialog only when that agrees, so the caller's value changes
 * only after acceptance.
 */
#include "frame/hotkey_dialog_win.h"

#include <commctrl.h>

#include "framework/message_box_win.h"
#include "res/resource.h"

namespace stw {
namespace {

const char kKeyTaken[] = "This key is already used by another program. Choose another key.";

// `value` carries the starting key in and the accepted key out. `accept` is borrowed from the
// caller, which waits in DialogBoxParamW for as long as the dialog uses it.
struct DialogState {
  std::int32_t value;
  const std::function<bool(std::int32_t)>* accept;
};

INT_PTR CALLBACK HotKeyDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      const auto* state = reinterpret_cast<DialogState*>(lparam);
      SendDlgItemMessageW(dialog, IDC_HOTKEY, HKM_SETHOTKEY, static_cast<WPARAM>(state->value & 0xFFFF), 0);
      return TRUE;
    }
    case WM_COMMAND: {
      auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
      // Esc arrives here as IDCANCEL too.
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (LOWORD(wparam) != IDOK) return FALSE;
      const auto chosen =
          static_cast<std::int32_t>(LOWORD(SendDlgItemMessageW(dialog, IDC_HOTKEY, HKM_GETHOTKEY, 0, 0)));
      // state->value is written only after acceptance, so a refused key followed by Cancel leaves
      // nothing behind.
      if (!(*state->accept)(chosen)) {
        ShowMessage(dialog, kKeyTaken);
        SetFocus(GetDlgItem(dialog, IDC_HOTKEY));
        return TRUE;
      }
      state->value = chosen;
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

bool RunHotKeyDialog(HWND owner, std::int32_t& value, const std::function<bool(std::int32_t)>& accept) {
  DialogState state{value, &accept};
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_HOTKEY), owner,
                                         &HotKeyDialogProc, reinterpret_cast<LPARAM>(&state));
  // DialogBoxParamW gives 0 or -1 when the dialog cannot be shown, which therefore counts as
  // Cancel.
  if (result != IDOK) return false;
  value = state.value;
  return true;
}

}  // namespace stw
