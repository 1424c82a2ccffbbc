#pragma once
// The DPI a window is drawn at: the one DPI helper of the Win32 side.

#include <windows.h>

#include "framework/handles_win.h"

namespace stw {

// The DPI `window` draws at: the one its top-level window was last moved to
// (SetWindowDpi, from WM_DPICHANGED), else GetDpiForWindow where the system
// has it (Windows 10), else the screen's; 96 for a program Windows scales.
int DpiForWindow(HWND window);

// Records the DPI a top-level window now draws at (WM_DPICHANGED's).
void SetWindowDpi(HWND top_level, int dpi);
// Forgets it again, before the window goes.
void ForgetWindowDpi(HWND top_level);

// Windows the calling thread creates from now on are told of each monitor's
// DPI (per monitor v2, else v1) where the system can; false where it cannot.
bool UsePerMonitorDpi();

// Sent to every window under a top-level window whose DPI changed, after
// SetWindowDpi: wparam is the new DPI. Each control sizes itself anew.
UINT DpiChangedMessage();

// Moves `top_level` to `dpi` as WM_DPICHANGED asks: records the DPI, tells
// every window under it, then takes the suggested rectangle.
void ApplyDpiChange(HWND top_level, int dpi, const RECT& suggested);

// A copy of `font` (made for `from_dpi`) for `to_dpi`.
UniqueFont FontForDpi(HFONT font, int from_dpi, int to_dpi);

}  // namespace stw
