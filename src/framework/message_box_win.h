#pragma once
// Message boxes of the program, all titled with the application's title.

#include <windows.h>

#include <string>

namespace stw {

// The application title: string 57344 of the module, "Stashwick" without it.
const std::string& AppTitle();

int ShowMessage(HWND owner, const std::string& text, UINT type = MB_OK | MB_ICONEXCLAMATION);

// "Encountered an improper argument.": the end of a command that met an
// index outside a collection array.
void ReportInvalidArgument(HWND owner);

// The one exception boundary: called from a catch (...) block of a window
// procedure or of start-up, shows what escaped in a message box so that the
// program goes on (or ends) in order instead of being terminated. Throws
// nothing.
void ReportCurrentException(HWND owner) noexcept;

}  // namespace stw
