#include "clipboard/clipboard_watcher_win.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "clipboard/clipboard_reader_win.h"
#include "clipboard/held_clipboard.h"
#include "clipboard/snapshot_queue.h"
#include "framework/com_apartment_win.h"
#include "framework/sent_messages_win.h"
#include "framework/window_win.h"

namespace stw {

// Everything the thread touches. Held by the watcher and by the thread, so
// that an abandoned thread still finds it whole.
struct ClipboardWatcher::Shared {
  HWND clip_window = nullptr;
  UINT message = 0;
  // The window our own picture pastes are owned by (see TakeClipboardSnapshot).
  HWND own_writer = nullptr;
  WatcherCalls calls;
  SnapshotQueue queue;
  // Set by Stop: pauses end and nothing more is handed over.
  UniqueKernelHandle stop{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  // Set by the thread once it listens (or has failed: `error` says why).
  UniqueKernelHandle started{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::string error;
  std::atomic<HWND> window{nullptr};
  std::atomic<unsigned> skipped{0};
  // Taken around every post to the clip window and by Stop: once Stop has
  // it, no post can follow.
  std::mutex post_mutex;
  bool stopping = false;

  bool Stopping() const { return WaitForSingleObject(stop.get(), 0) == WAIT_OBJECT_0; }

  // Reads the change and hands it over; any error while reading skips it.
  void OnNotice(HWND self) noexcept {
    try {
      std::optional<ClipboardSnapshot> snapshot = ReadRetrying(self);
      if (!snapshot) return;
      std::lock_guard<std::mutex> lock(post_mutex);
      if (stopping) return;
      if (queue.Push(std::move(*snapshot)) && !PostMessageW(clip_window, message, 0, 0)) queue.WakeLost();
    } catch (...) {
      ++skipped;
    }
  }

 private:
  class Attempts : public HeldClipboard {
   public:
    Attempts(Shared& shared, HWND self) : shared_(shared), self_(self) {}
    ClipboardSnapshot Read() override {
      return shared_.calls.read ? shared_.calls.read(self_) : TakeClipboardSnapshot(self_, shared_.own_writer);
    }
    bool Pause(unsigned ms) override { return WaitForSingleObject(shared_.stop.get(), ms) == WAIT_TIMEOUT; }

   private:
    Shared& shared_;
    HWND self_;
  };

  std::optional<ClipboardSnapshot> ReadRetrying(HWND self) {
    if (Stopping()) return std::nullopt;
    Attempts attempts(*this, self);
    return ReadHeldClipboard(attempts);
  }
};

namespace {

// The hidden listener, living on the watcher thread.
class NoticeWindow : public Window {
 public:
  explicit NoticeWindow(ClipboardWatcher::Shared& shared) : shared_(shared) {}
  ~NoticeWindow() override { Destroy(); }

  // Empty when it listens, else why not.
  std::string Open() {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwClipboardWatcher";
    if (!RegisterWindowClass(wc) ||
        !Create(0, "StwClipboardWatcher", "Stashwick clipboard", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr)) {
      return "its window could not be made (error " + std::to_string(GetLastError()) + ").";
    }
    if (!shared_.calls.listen(hwnd())) {
      return "the system refused to report clipboard changes (error " + std::to_string(GetLastError()) + ").";
    }
    listening_ = true;
    return {};
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case WM_CLIPBOARDUPDATE:
        shared_.OnNotice(hwnd());
        return 0;
      case WM_DESTROY:
        if (listening_) RemoveClipboardFormatListener(hwnd());
        listening_ = false;
        PostQuitMessage(0);
        break;
      default:
        break;
    }
    return DefaultProc(message, wparam, lparam);
  }

 private:
  ClipboardWatcher::Shared& shared_;
  bool listening_ = false;
};

}  // namespace

bool ClipboardWatcher::Start(HWND clip_window, UINT message, WatcherCalls calls, HWND own_writer) {
  if (thread_) return false;
  start_error_.clear();
  if (!clip_window) {
    start_error_ = "there is no window to tell of clipboard changes.";
    return false;
  }
  shared_ = std::make_shared<Shared>();
  shared_->clip_window = clip_window;
  shared_->message = message;
  shared_->own_writer = own_writer;
  shared_->calls = std::move(calls);
  if (!shared_->stop || !shared_->started) {
    start_error_ = "the system gave no event (error " + std::to_string(GetLastError()) + ").";
    return false;
  }
  // The thread's own reference, handed over through its parameter.
  auto* thread_shared = new std::shared_ptr<Shared>(shared_);
  DWORD thread_id = 0;
  thread_.reset(CreateThread(nullptr, 0, &ClipboardWatcher::Run, thread_shared, 0, &thread_id));
  if (!thread_) {
    delete thread_shared;
    start_error_ = "its thread could not be started (error " + std::to_string(GetLastError()) + ").";
    return false;
  }
  WaitAnsweringSentMessages(shared_->started.get(), INFINITE);
  if (shared_->window.load()) return true;
  // The thread ended without listening.
  WaitForSingleObject(thread_.get(), INFINITE);
  thread_.reset();
  start_error_ = shared_->error;
  return false;
}

void ClipboardWatcher::Stop() {
  if (!thread_) return;
  {
    std::lock_guard<std::mutex> lock(shared_->post_mutex);
    shared_->stopping = true;
  }
  SetEvent(shared_->stop.get());
  // Closed on its own thread: the window stops listening and ends the loop.
  PostMessageW(shared_->window.load(), WM_CLOSE, 0, 0);
  if (!WaitAnsweringSentMessages(thread_.get(), kWatcherStopPatienceMs)) ++abandoned_;
  thread_.reset();
  shared_->queue.TakeAll();
}

HWND ClipboardWatcher::window() const { return thread_ ? shared_->window.load() : nullptr; }

unsigned ClipboardWatcher::skipped() const { return shared_ ? shared_->skipped.load() : 0; }

std::vector<ClipboardSnapshot> ClipboardWatcher::TakeSnapshots() {
  return shared_ ? shared_->queue.TakeAll() : std::vector<ClipboardSnapshot>{};
}

std::size_t ClipboardWatcher::waiting() const { return shared_ ? shared_->queue.size() : 0; }

DWORD WINAPI ClipboardWatcher::Run(void* param) {
  const std::shared_ptr<Shared> shared = std::move(*static_cast<std::shared_ptr<Shared>*>(param));
  delete static_cast<std::shared_ptr<Shared>*>(param);
  try {
    // Pictures are converted to PNG here, through COM.
    ComApartment apartment;
    NoticeWindow window(*shared);
    shared->error = window.Open();
    if (!shared->error.empty()) {
      SetEvent(shared->started.get());
      return 1;
    }
    // What the clipboard holds as we start, as a viewer hears of it when it
    // registers: the owner's armed flag keeps it out of the lists.
    shared->OnNotice(window.hwnd());
    shared->window = window.hwnd();
    SetEvent(shared->started.get());
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  } catch (...) {
    // Nothing escapes the thread; a failure before the start is a failed start.
    if (shared->error.empty() && !shared->window.load()) shared->error = "its thread failed while starting.";
    ++shared->skipped;
    SetEvent(shared->started.get());
    return 1;
  }
  return 0;
}

}  // namespace stw
