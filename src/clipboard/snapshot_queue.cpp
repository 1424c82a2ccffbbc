/*
 * Keeps snapshots and a wake flag under one mutex, so of several pushes between two takes only the
 * first reports that a wake-up is due.
 */
#include "clipboard/snapshot_queue.h"

#include <utility>

namespace stw {

bool SnapshotQueue::Push(ClipboardSnapshot snapshot) {
  std::lock_guard<std::mutex> lock(mutex_);
  snapshots_.push_back(std::move(snapshot));
  // Returns the old flag inverted while setting it.
  return !std::exchange(wake_pending_, true);
}

void SnapshotQueue::WakeLost() {
  std::lock_guard<std::mutex> lock(mutex_);
  wake_pending_ = false;
}

std::vector<ClipboardSnapshot> SnapshotQueue::TakeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  wake_pending_ = false;
  return std::exchange(snapshots_, {});
}

std::size_t SnapshotQueue::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return snapshots_.size();
}

}  // namespace stw
