#pragma once
// Reads the clipboard where nothing else waits: a thread of its own, with a
// hidden window in the clipboard-viewer chain, takes a snapshot at every
// notice at once and hands it to the clip window, which files it when it is
// free. A busy clip window then misses no copy, however fast they come.
//
// Wiring in the clip window (CSTWView): a member `ClipboardWatcher
// m_clipboardWatcher`; the first OnInitialUpdate calls
// m_clipboardWatcher.Start(hwnd(), kClipboardSnapshots); WindowProc answers
// that message by filing TakeSnapshots() in order through the capture, each
// with a SnapshotReader; WM_DESTROY calls Stop().

#include <windows.h>

#include <cstddef>
#include <vector>

#include "clipboard/clipboard_snapshot.h"
#include "clipboard/snapshot_queue.h"
#include "framework/handles_win.h"

namespace stw {

class ClipboardWatcher {
 public:
  ClipboardWatcher() = default;
  ~ClipboardWatcher() { Stop(); }
  ClipboardWatcher(const ClipboardWatcher&) = delete;
  ClipboardWatcher& operator=(const ClipboardWatcher&) = delete;

  // Starts the thread and returns once its window is in the chain; the
  // snapshot of the notice that registration brings is then waiting. Snapshots
  // waiting are announced by posting `message` to `clip_window`, once for
  // any number of them. False when started already or when the thread or its
  // window could not be made.
  bool Start(HWND clip_window, UINT message);

  // The window leaves the chain and is destroyed, the thread is joined and
  // the snapshots still waiting are dropped. Safe to call when not started.
  void Stop();

  bool running() const { return static_cast<bool>(thread_); }
  // The thread's window, the member of the chain; null when not running.
  HWND window() const { return window_; }

  // The snapshots taken since the last call, oldest first.
  std::vector<ClipboardSnapshot> TakeSnapshots() { return queue_.TakeAll(); }
  std::size_t waiting() const { return queue_.size(); }

 private:
  static DWORD WINAPI Run(void* watcher);
  void OnNotice(HWND self);

  HWND clip_window_ = nullptr;
  UINT message_ = 0;
  // Written by the thread before it sets `joined_`.
  HWND window_ = nullptr;
  UniqueKernelHandle joined_;
  UniqueKernelHandle thread_;
  SnapshotQueue queue_;
};

}  // namespace stw
