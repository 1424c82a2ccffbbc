#pragma once
// How long the exchange waits for a clipboard that another program holds.

#include <windows.h>

namespace stw {

// WORKAROUND: Wine's X11 bridge opens the clipboard itself on every copy,
// just when our notice arrives; a retry keeps that copy. Retries 1 ms apart:
// with 10 ms pauses, a copy that the next one follows 20 ms later was lost.
inline constexpr int kClipboardOpenAttempts = 100;
inline constexpr DWORD kClipboardOpenPauseMs = 1;

}  // namespace stw
