#pragma once
// How long a paste waits for a clipboard that another program holds (the
// watcher's own patience is in held_clipboard.h).

#include <windows.h>

namespace stw {

// WORKAROUND: Wine's X11 bridge opens the clipboard itself after every
// change, just when we write; retries 1 ms apart wait it out.
inline constexpr int kClipboardOpenAttempts = 100;
inline constexpr DWORD kClipboardOpenPauseMs = 1;

}  // namespace stw
