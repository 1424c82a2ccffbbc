#pragma once
// The merged state of a shared collection: every computer's records folded
// together by identity, so that the result depends only on the set of
// records seen, never on the order they arrived in or how often.
//   - a record is known by its machine and stamp, and counts once;
//   - an item removed anywhere stays removed (its identity is kept as a
//     marker), also when its insert arrives later;
//   - edits, renames and moves: the latest stamp wins, ties by machine;
//   - a clear removes the items of its list (all lists) inserted before it;
//   - an item whose list has not arrived yet waits for it, unseen;
//   - lists stand in the order of their creation (stamp, then machine),
//     items by their sort key, highest on top.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/change_recorder.h"
#include "store/item_formats.h"
#include "store/item_id.h"

namespace stw {

struct SharedList {
  ItemId id;
  std::uint8_t kind = 0;  // a ClipKind
  std::string name;
};

struct SharedItem {
  ItemId id;
  ItemId list;
  std::string text;
  // Only while the captured text has not been edited since.
  ItemFormats formats;
  SortKey key;
};

// Whether `a` stands above `b` in their list: by key, then by identity.
bool StandsAbove(const SharedItem& a, const SharedItem& b);

class SharedState {
 public:
  SharedState();
  ~SharedState();
  SharedState(SharedState&&) noexcept;
  SharedState& operator=(SharedState&&) noexcept;

  // Folds one record written by `machine`. False when the record was known
  // already, or is a kind that the collection tells and no shared journal
  // holds (kInserted, kSwapped). Private items (kItemNotForCloud) are
  // never taken in.
  bool Apply(std::uint64_t machine, const RecordedChange& record);

  // The lists shown, in order.
  std::vector<SharedList> Lists() const;
  // The items shown in `list`, top first (none for a list not arrived yet).
  std::vector<const SharedItem*> Items(ItemId list) const;
  std::size_t ItemCount(ItemId list) const;
  // A shown item; nullptr for one removed, cleared, waiting or unknown.
  const SharedItem* FindItem(ItemId item) const;

  // The shown items next to a shown one in its list (nullptr at the top, at
  // the end, or for an item not shown).
  struct Neighbours {
    const SharedItem* above = nullptr;
    const SharedItem* below = nullptr;
  };
  Neighbours NeighboursOf(ItemId item) const;

  // The key of an item put at the top of `list` by a record of `stamp`,
  // and of one put at its end.
  SortKey TopKey(ItemId list, std::uint64_t stamp, ItemId item) const;
  SortKey EndKey(ItemId list, std::uint64_t stamp, ItemId item) const;

  // The highest stamp seen: the local clock must move past it.
  std::uint64_t LatestStamp() const;
  // Records taken in (each counted once).
  std::size_t RecordCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace stw
