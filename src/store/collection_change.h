#pragma once
// What changed in the collection, as the collection reports it to its one
// observer (the clip window), and how a position held by someone follows
// its item through such a change. Whoever in the window holds an item (the
// selection, the item being edited, the item a menu was opened on) holds
// its position and moves it with every change; the journal, which must
// outlive the process, names items by identity instead (item_id.h).

namespace stw {

struct CollectionChange {
  enum class Kind {
    kInserted,     // `count` items now start at `item` of `list` (top or end)
    kRemoved,      // item `item` of `list` is gone; those below moved up
    kSwapped,      // items `item` and `other` of `list` exchanged places
    kReplaced,     // item `item` of `list` has a new text
    kCleared,      // `list` lost all its items
    kAllCleared,   // every list lost all its items
    kListAdded,    // list `list` was appended
    kListRenamed,  // list `list` has a new name
    kReset,        // the whole collection was rebuilt or read from a file
  };
  Kind kind;
  int list = -1;
  int item = -1;
  int other = -1;
  int count = 0;
  bool operator==(const CollectionChange&) const = default;
};

class CollectionObserver {
 public:
  virtual ~CollectionObserver() = default;
  // Called after the change is made.
  virtual void OnCollectionChanged(const CollectionChange& change) = 0;
};

// An item known by where it is.
struct ItemPosition {
  int list = -1;
  int item = -1;
  bool operator==(const ItemPosition&) const = default;
};

// Moves `position` along with its item; false when the change removed the
// item (the position is then left as it was).
bool FollowItem(ItemPosition& position, const CollectionChange& change);

}  // namespace stw
