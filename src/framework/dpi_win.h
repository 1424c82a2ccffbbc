#pragma once
// The DPI a window is drawn at: the one DPI helper of the Win32 side.

#include <windows.h>

namespace stw {

// GetDpiForWindow where the system has it (Windows 10), else the screen's
// DPI; 96 for a program Windows scales itself.
int DpiForWindow(HWND window);

}  // namespace stw
