#include "framework/folder_dialog_win.h"

#include <shlobj.h>

#include <vector>

#include "base/wide_text_win.h"

namespace stw {
namespace {

// Long enough for any path the dialog returns.
constexpr DWORD kPathBuffer = 32768;

}  // namespace

std::string PromptForFolder(HWND owner, const std::string& prompt) {
  const std::wstring title = Widen(prompt);
  BROWSEINFOW browse{};
  browse.hwndOwner = owner;
  browse.lpszTitle = title.c_str();
  // The edit box takes a typed path, as well as a click in the tree.
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (!chosen) return std::string();
  std::vector<wchar_t> path(kPathBuffer, L'\0');
  const BOOL found = SHGetPathFromIDListEx(chosen, path.data(), kPathBuffer, GPFIDL_DEFAULT);
  CoTaskMemFree(chosen);
  return found ? Narrow(path.data()) : std::string();
}

}  // namespace stw
