/*
 * Keeps a map of the private items and their lists, filled from the collection at the start and
 * updated as changes are recorded, and passes on to the home recorder just the changes that
 * concern those items. A clear becomes single removals drawn from the map.
 */
#include "share/home_recorder.h"

#include <utility>
#include <vector>

namespace stw {

HomeRecorder::HomeRecorder(const CSTWDoc& doc, std::function<bool(ItemId)> shared, ChangeRecorder& home)
    : shared_(std::move(shared)), home_(home) {
  for (const ItemPosition& at : doc.LocalOnlyItems()) {
    private_.emplace(doc.List(at.list).id(static_cast<std::size_t>(at.item)), doc.ListId(at.list));
  }
}

void HomeRecorder::Record(const RecordedChange& change) {
  using Kind = RecordedChange::Kind;
  switch (change.kind) {
    case Kind::kInserted:
      if (!(change.flags & kItemNotForCloud)) return;
      private_.emplace(change.item, change.list);
      home_.Record(change);
      return;
    case Kind::kRemoved:
    case Kind::kReplaced:
      // A shared item's change has no place in the home journal, so it stops here. A replacement
      // keeps the map entry, since the item stays in its list.
      if (shared_(change.item)) return;
      if (change.kind == Kind::kRemoved) private_.erase(change.item);
      home_.Record(change);
      return;
    case Kind::kCleared:
      RecordRemovals(change.list, false);
      return;
    case Kind::kAllCleared:
      RecordRemovals(ItemId{}, true);
      return;
    default:
      return;
  }
}

void HomeRecorder::RecordRemovals(ItemId list, bool every_list) {
  // Copied out first, because erasing from the map while walking it would invalidate the loop's
  // iterator.
  std::vector<std::pair<ItemId, ItemId>> taken;
  for (const auto& [item, in_list] : private_) {
    if (every_list || in_list == list) taken.emplace_back(item, in_list);
  }
  for (const auto& [item, in_list] : taken) {
    RecordedChange removal(RecordedChange::Kind::kRemoved);
    removal.list = in_list;
    removal.item = item;
    home_.Record(removal);
    private_.erase(item);
  }
}

}  // namespace stw
