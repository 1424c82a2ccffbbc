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

}  // namespace stw
