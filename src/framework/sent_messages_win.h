#pragma once
// Waiting on the window thread without leaving other threads and programs
// hanging: messages they send to this thread's windows (a clipboard
// reader's render request, say) are answered meanwhile; posted messages
// stay queued for the message loop.

#include <windows.h>

namespace stw {

// Waits up to `timeout_ms` for `handle` (null: only lets the time pass);
// true when it was signalled.
bool WaitAnsweringSentMessages(HANDLE handle, DWORD timeout_ms);

}  // namespace stw
