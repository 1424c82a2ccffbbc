#pragma once
// The hand-over of clipboard snapshots from the watcher thread to the clip
// window: a queue under a mutex, and one wake-up (a posted message) for any
// number of snapshots waiting, so a busy window neither loses a change nor
// holds the watcher up.

#include <cstddef>
#include <mutex>
#include <vector>

#include "clipboard/clipboard_snapshot.h"

namespace stw {

class SnapshotQueue {
 public:
  // Adds `snapshot` behind the others. True when the taker is to be woken:
  // nothing was waiting for it since it last took the snapshots.
  bool Push(ClipboardSnapshot snapshot);
  // The wake-up Push asked for could not be sent: the next Push asks again.
  void WakeLost();
  // Every snapshot waiting, oldest first; the next Push wakes the taker.
  std::vector<ClipboardSnapshot> TakeAll();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<ClipboardSnapshot> snapshots_;
  bool wake_pending_ = false;
};

}  // namespace stw
