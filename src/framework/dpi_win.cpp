/*
 * Finds, records and passes on the DPI of windows. The recorded value is a property of the
 * top-level window, so every control below it finds the same one through DpiForWindow. System
 * functions that may be absent are looked up by name, and each caller has a fallback.
 */
#include "framework/dpi_win.h"

#include "base/dpi.h"

namespace stw {
namespace {

const char kDpiProperty[] = "Stashwick.Dpi";

// Looked up at run time: older systems lack them, and so do the headers for them.
template <class Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// EnumChildWindows also visits children of children, so nested controls are told too; TRUE keeps
// it going.
BOOL CALLBACK TellOfDpi(HWND window, LPARAM dpi) {
  SendMessageW(window, DpiChangedMessage(), static_cast<WPARAM>(dpi), 0);
  return TRUE;
}

}  // namespace

int DpiForWindow(HWND window) {
  if (window) {
    HWND top_level = GetAncestor(window, GA_ROOT);
    // GetPropA gives null when nothing is recorded, so 0 means "not told"; SetWindowDpi therefore
    // stores only positive values.
    if (const auto told = reinterpret_cast<INT_PTR>(GetPropA(top_level ? top_level : window, kDpiProperty))) {
      return static_cast<int>(told);
    }
  }
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto get_dpi_for_window = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (get_dpi_for_window && window) {
    if (const UINT dpi = get_dpi_for_window(window)) return static_cast<int>(dpi);
  }
  WindowDC screen(nullptr);
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : kBaseDpi;
}

void SetWindowDpi(HWND top_level, int dpi) {
  if (dpi > 0) SetPropA(top_level, kDpiProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
}

void ForgetWindowDpi(HWND top_level) { RemovePropA(top_level, kDpiProperty); }

bool UsePerMonitorDpi() {
  using SetContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
  static const auto set_context = User32Function<SetContextFn>("SetThreadDpiAwarenessContext");
  if (!set_context) return false;
  // A null result means the context was refused, so version 1 is tried only after version 2 fails.
  return set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != nullptr ||
         set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE) != nullptr;
}

UINT DpiChangedMessage() {
  // Registering the name gives a number outside the WM_APP range, so it cannot clash with a
  // window's private messages.
  static const UINT message = RegisterWindowMessageW(L"Stashwick.DpiChanged");
  return message;
}

void ApplyDpiChange(HWND top_level, int dpi, const RECT& suggested) {
  // Recorded before the children are told, so that a control calling DpiForWindow while it handles
  // the message gets the new value.
  SetWindowDpi(top_level, dpi);
  EnumChildWindows(top_level, &TellOfDpi, dpi);
  SetWindowPos(top_level, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

UniqueFont FontForDpi(HFONT font, int from_dpi, int to_dpi) {
  LOGFONTW logfont{};
  // An empty result means there was no font to copy; otherwise the caller owns the new font, and
  // the old one is untouched.
  if (!font || !GetObjectW(font, sizeof logfont, &logfont)) return {};
  logfont.lfHeight = RescaleForDpi(logfont.lfHeight, from_dpi, to_dpi);
  logfont.lfWidth = RescaleForDpi(logfont.lfWidth, from_dpi, to_dpi);
  return UniqueFont(CreateFontIndirectW(&logfont));
}

}  // namespace stw
