#include "framework/sent_messages_win.h"

namespace stw {

bool WaitAnsweringSentMessages(HANDLE handle, DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  const DWORD count = handle ? 1 : 0;
  for (;;) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeout_ms) return handle && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    const DWORD woke = MsgWaitForMultipleObjects(count, &handle, FALSE, timeout_ms - elapsed, QS_SENDMESSAGE);
    if (handle && woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + count) return false;
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace stw
