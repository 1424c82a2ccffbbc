#pragma once
// The changes of a shared collection's private items (copies kept off the
// cloud), which never go into its folder: they go to a journal of this
// computer's own instead, from which they come back at the next open. A
// clear is written as the removal of each private item it takes; exchanges
// are not written, so private items come back at the top of their lists.

#include <functional>
#include <unordered_map>

#include "store/change_recorder.h"
#include "store/stw_doc.h"

namespace stw {

class HomeRecorder : public ChangeRecorder {
 public:
  // Follows the private items `doc` holds now and those inserted later.
  // `shared(item)`: whether the shared collection holds the item.
  HomeRecorder(const CSTWDoc& doc, std::function<bool(ItemId)> shared, ChangeRecorder& home);

  void Record(const RecordedChange& change) override;

 private:
  // Writes the removal of each private item of `list` (all lists when
  // `every_list`).
  void RecordRemovals(ItemId list, bool every_list);

  std::function<bool(ItemId)> shared_;
  ChangeRecorder& home_;
  // Each private item with its list: a clear has emptied the list before
  // it is told.
  std::unordered_map<ItemId, ItemId, ItemIdHash> private_;
};

}  // namespace stw
