#include "clipboard/clipboard_watcher_win.h"

#include <functional>
#include <utility>

#include "clipboard/clipboard_reader_win.h"
#include "clipboard/clipboard_viewer_win.h"
#include "framework/window_win.h"

namespace stw {
namespace {

// The hidden member of the viewer chain, living on the watcher thread.
class NoticeWindow : public Window {
 public:
  explicit NoticeWindow(std::function<void(HWND)> on_notice) : on_notice_(std::move(on_notice)) {}

  bool Open() {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwClipboardWatcher";
    return RegisterWindowClass(wc) &&
           Create(0, "StwClipboardWatcher", "Stashwick clipboard", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr) &&
           chain_.Join(hwnd(), [this] { on_notice_(hwnd()); });
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    LRESULT result = 0;
    if (chain_.HandleMessage(message, wparam, lparam, &result)) return result;
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefaultProc(message, wparam, lparam);
  }

 private:
  std::function<void(HWND)> on_notice_;
  ClipboardViewerChain chain_;
};

// Waits for one of `handles`; its index, or the count when the wait failed.
// Messages that other threads send to this thread's windows are answered
// meanwhile: the watcher passes notices on and leaves the chain by sending
// to the members around it, which may be windows of this thread. Posted
// messages stay queued.
template <std::size_t Count>
std::size_t WaitAnsweringSentMessages(const HANDLE (&handles)[Count]) {
  for (;;) {
    const DWORD woke = MsgWaitForMultipleObjects(Count, handles, FALSE, INFINITE, QS_SENDMESSAGE);
    if (woke < WAIT_OBJECT_0 + Count) return woke - WAIT_OBJECT_0;
    if (woke != WAIT_OBJECT_0 + Count) return Count;
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

bool ClipboardWatcher::Start(HWND clip_window, UINT message) {
  if (thread_ || !clip_window) return false;
  clip_window_ = clip_window;
  message_ = message;
  joined_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!joined_) return false;
  DWORD thread_id = 0;
  thread_.reset(CreateThread(nullptr, 0, &ClipboardWatcher::Run, this, 0, &thread_id));
  if (!thread_) return false;
  const HANDLE started[] = {joined_.get(), thread_.get()};
  if (WaitAnsweringSentMessages(started) == 0) return true;
  // The thread ended without joining the chain.
  WaitForSingleObject(thread_.get(), INFINITE);
  thread_.reset();
  queue_.TakeAll();
  return false;
}

void ClipboardWatcher::Stop() {
  if (!thread_) return;
  // Closed on its own thread: the window leaves the chain and ends the loop.
  PostMessageW(window_, WM_CLOSE, 0, 0);
  const HANDLE thread[] = {thread_.get()};
  if (WaitAnsweringSentMessages(thread) != 0) WaitForSingleObject(thread_.get(), INFINITE);
  thread_.reset();
  joined_.reset();
  window_ = nullptr;
  queue_.TakeAll();
}

DWORD WINAPI ClipboardWatcher::Run(void* param) {
  ClipboardWatcher& watcher = *static_cast<ClipboardWatcher*>(param);
  NoticeWindow window([&watcher](HWND self) { watcher.OnNotice(self); });
  if (!window.Open()) return 1;
  watcher.window_ = window.hwnd();
  SetEvent(watcher.joined_.get());
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

void ClipboardWatcher::OnNotice(HWND self) {
  // Read at once, before the clipboard moves on; filed when the clip window can.
  if (queue_.Push(TakeClipboardSnapshot(self)) && !PostMessageW(clip_window_, message_, 0, 0)) queue_.WakeLost();
}

}  // namespace stw
