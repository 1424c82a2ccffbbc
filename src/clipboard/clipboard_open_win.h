#pragma once
// How long the exchange waits for a clipboard that another program holds.

#include <windows.h>

namespace stw {

// WORKAROUND: Wine's X11 bridge opens the clipboard itself on every outside
// copy, just when our notice arrives; a short retry keeps that copy.
inline constexpr int kClipboardOpenAttempts = 10;
inline constexpr DWORD kClipboardOpenPauseMs = 10;

}  // namespace stw
