/*
 * Edits a list of names as plain text in a modal dialog. The names are joined one to a line for
 * the edit control; on OK the text is read back and parsed into the vector whose address the
 * dialog keeps in DWLP_USER. That vector is a working copy, moved over the caller's list only when
 * the dialog ends with OK.
 */
#include "frame/ignored_programs_dialog_win.h"

#include "base/wide_text_win.h"
#include "clipboard/copy_privacy.h"
#include "res/resource.h"

namespace stw {
namespace {

std::wstring OneALine(const std::vector<std::string>& names) {
  std::string text;
  // An edit control breaks lines at "\r\n", not at a lone "\n". The last name gets a break as
  // well, so the text ends on an empty line.
  for (const std::string& name : names) text += name + "\r\n";
  return Widen(text);
}

std::string EditText(HWND edit) {
  // The extra character is room for the terminator that GetWindowTextW writes. The reported length
  // may exceed the real one, so the string is cut to the count actually copied; an empty control
  // gives an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

INT_PTR CALLBACK IgnoredProgramsDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      const auto* names = reinterpret_cast<const std::vector<std::string>*>(lparam);
      SetDlgItemTextW(dialog, IDC_IGNORED_PROGRAMS, OneALine(*names).c_str());
      return TRUE;
    }
    case WM_COMMAND: {
      auto* names = reinterpret_cast<std::vector<std::string>*>(GetWindowLongPtrW(dialog, DWLP_USER));
      if (LOWORD(wparam) == IDOK) *names = ParseProgramList(EditText(GetDlgItem(dialog, IDC_IGNORED_PROGRAMS)));
      if (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL) return FALSE;
      EndDialog(dialog, LOWORD(wparam));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

bool RunIgnoredProgramsDialog(HWND owner, std::vector<std::string>& names) {
  std::vector<std::string> edited = names;
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_IGNORED_PROGRAMS), owner,
                                         &IgnoredProgramsDialogProc, reinterpret_cast<LPARAM>(&edited));
  if (result != IDOK) return false;
  names = std::move(edited);
  return true;
}

}  // namespace stw
