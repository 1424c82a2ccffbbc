/*
 * Keeps a held position on its item through a change: changes that reach every list or shift no
 * item are settled first, then those in other lists are passed over.
 */
#include "store/collection_change.h"

namespace stw {

bool FollowItem(ItemPosition& position, const CollectionChange& change) {
  using Kind = CollectionChange::Kind;
  switch (change.kind) {
    case Kind::kAllCleared:
    case Kind::kReset:
      return false;
    case Kind::kListAdded:
    case Kind::kListRenamed:
      return true;
    default:
      break;
  }
  if (change.list != position.list) return true;
  switch (change.kind) {
    case Kind::kInserted:
      // Three items inserted at 0 turn position 0 into 3; an insert at the end leaves all
      // positions above it alone.
      if (position.item >= change.item) position.item += change.count;
      return true;
    case Kind::kRemoved:
      if (position.item == change.item) return false;
      if (position.item > change.item) --position.item;
      return true;
    case Kind::kSwapped:
      if (position.item == change.item) {
        position.item = change.other;
      } else if (position.item == change.other) {
        position.item = change.item;
      }
      return true;
    case Kind::kCleared:
      return false;
    default:
      return true;
  }
}

}  // namespace stw
