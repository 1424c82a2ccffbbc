#pragma once
// The common folder dialog.

#include <windows.h>

#include <string>

namespace stw {

// Asks for an existing folder under the title `prompt` (the common item
// dialog, which also takes a typed path); its full path, or empty when
// cancelled.
std::string PromptForFolder(HWND owner, const std::string& prompt);

}  // namespace stw
