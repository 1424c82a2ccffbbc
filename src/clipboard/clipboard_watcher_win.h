#pragma once
// Reads the clipboard where nothing else waits: a thread of its own, with a
// hidden window that listens for clipboard changes (the clipboard format
// listener, so no other program's window stands between us and the
// clipboard), takes a snapshot at every notice at once and hands it to the
// clip window, which files it when it is free. A busy clip window then misses
// no copy, however fast they come.
//
// It cannot hang its owner: Stop waits a bounded time, then abandons a thread
// that another program holds up. The thread owns, with the watcher, the
// state it touches (the queue, the stop signal) and posts to the clip window
// only while the watcher has not stopped; it never touches the watcher
// object itself.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clipboard/clipboard_snapshot.h"
#include "framework/handles_win.h"

namespace stw {

inline constexpr DWORD kWatcherStopPatienceMs = 3000;

// What the watcher thread calls on the system. The program uses the
// defaults; tests put in the failures that a real clipboard cannot be made
// to show (a listener refused, a read that throws).
struct WatcherCalls {
  BOOL(WINAPI* listen)(HWND) = &AddClipboardFormatListener;
  // One attempt at reading the clipboard for `owner` (see
  // TakeClipboardSnapshot); tried again while another program holds it.
  std::function<ClipboardSnapshot(HWND owner)> read;
};

class ClipboardWatcher {
 public:
  ClipboardWatcher() = default;
  ~ClipboardWatcher() { Stop(); }
  ClipboardWatcher(const ClipboardWatcher&) = delete;
  ClipboardWatcher& operator=(const ClipboardWatcher&) = delete;

  // Starts the thread and returns once its window listens and has read the
  // clipboard once, as a viewer hears of it when it registers: that first
  // snapshot is then waiting. Snapshots waiting are announced by posting
  // `message` to `clip_window`, once for any number of them. False when
  // started already or when the thread, its window or the listener could not
  // be had; start_error() then says why. Changes owned by `own_writer` are
  // our own pastes and are not read.
  bool Start(HWND clip_window, UINT message, WatcherCalls calls = {}, HWND own_writer = nullptr);

  // The window stops listening and is destroyed, the thread ends and the
  // snapshots still waiting are dropped. Waits at most
  // kWatcherStopPatienceMs for the thread: one that another program holds
  // up (a hung clipboard owner) is left to end on its own, touching nothing
  // of ours but what it co-owns. Safe to call when not started.
  void Stop();

  bool running() const { return static_cast<bool>(thread_); }
  // Why the last Start failed; empty when it did not.
  const std::string& start_error() const { return start_error_; }
  // The thread's window, the listener; null when not running.
  HWND window() const;
  // Threads that Stop had to leave behind.
  int abandoned() const { return abandoned_; }
  // Notices whose reading failed with an error (out of memory, say): their
  // copy is skipped.
  unsigned skipped() const;

  // The snapshots taken since the last call, oldest first.
  std::vector<ClipboardSnapshot> TakeSnapshots();
  std::size_t waiting() const;

  struct Shared;

 private:
  static DWORD WINAPI Run(void* shared);

  std::shared_ptr<Shared> shared_;
  UniqueKernelHandle thread_;
  std::string start_error_;
  int abandoned_ = 0;
};

}  // namespace stw
