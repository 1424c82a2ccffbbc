#pragma once
// The common folder dialog.

#include <windows.h>

#include <string>

namespace stw {

// Asks for an existing folder (one may be made in the dialog) under the
// title `prompt`; its full path, or empty when cancelled.
std::string PromptForFolder(HWND owner, const std::string& prompt);

}  // namespace stw
