#include "framework/folder_dialog_win.h"

#include <shobjidl.h>

#include "base/wide_text_win.h"
#include "framework/com_apartment_win.h"
#include "framework/com_ptr_win.h"

namespace stw {

std::string PromptForFolder(HWND owner, const std::string& prompt) {
  // The window's thread enters no apartment of its own: without one the
  // dialog cannot be made, and the command would do nothing.
  ComApartment apartment;
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                              dialog.put_void()))) {
    return std::string();
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
  dialog->SetTitle(Widen(prompt).c_str());
  if (FAILED(dialog->Show(owner))) return std::string();
  ComPtr<IShellItem> chosen;
  if (FAILED(dialog->GetResult(chosen.put()))) return std::string();
  PWSTR path = nullptr;
  if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::string();
  const std::string result = Narrow(path);
  CoTaskMemFree(path);
  return result;
}

}  // namespace stw
