/*
 * Answers icon requests from a map filled on first use, while a separate cursor walks the same
 * entries in arrival order and refreshes a few per call.
 */
#include "view/file_icon_cache.h"

namespace stw {

int FileIconCache::IconOf(const std::string& path) {
  auto found = entries_.find(path);
  if (found != entries_.end()) return found->second.icon;
  // The stamp is taken before the icon, so a file that changes between the two calls is looked up
  // again by a later Recheck.
  Entry entry{source_.Stamp(path), source_.LookUpIcon(path)};
  auto inserted = entries_.emplace(path, entry).first;
  order_.push_back(&*inserted);
  return entry.icon;
}

std::size_t FileIconCache::Recheck(std::size_t budget) {
  std::size_t changed = 0;
  // Stops after one full round: with 3 kept paths and a budget of 10, three are checked.
  for (std::size_t n = 0; n < budget && n < order_.size(); ++n) {
    if (next_recheck_ >= order_.size()) next_recheck_ = 0;
    auto& [path, entry] = *order_[next_recheck_++];
    FileStamp stamp = source_.Stamp(path);
    if (stamp == entry.stamp) continue;
    entry.stamp = stamp;
    int icon = source_.LookUpIcon(path);
    if (icon != entry.icon) ++changed;
    entry.icon = icon;
  }
  return changed;
}

void FileIconCache::Clear() {
  order_.clear();
  entries_.clear();
  next_recheck_ = 0;
}

}  // namespace stw
