#pragma once
// Makes the open collection show the merged state with few changes by
// identity (inserts, removals, text replacements, exchanges, lists added and
// renamed), so that the clip window updates only what changed. None of them
// reaches the collection's recorder: they are in the folder already.

#include <cstddef>
#include <vector>

#include "share/shared_state.h"
#include "store/stw_doc.h"

namespace stw {

struct ReconcileCounts {
  std::size_t inserted = 0;
  std::size_t removed = 0;
  std::size_t replaced = 0;
  std::size_t swapped = 0;
  std::size_t lists_added = 0;
  std::size_t lists_renamed = 0;
  // The lists could not be brought in line by appending (a collection not
  // yet shared, lists created on two computers at once), or thousands of
  // items of one list went at once: the collection was built again and told
  // its observer one reset (and the other counts are zero).
  bool rebuilt = false;
  bool operator==(const ReconcileCounts&) const = default;
};

class DocReconciler {
 public:
  // After it, the collection's lists (identities, kinds, names, order) and
  // their items (identities, texts, formats, order) are the state's, apart
  // from the collection's private items, which stay where they are (when
  // built again: at the same index, in the list of the same identity or
  // else the first of their kind). The collection's modified mark stays as
  // it was. The collection's identity
  // source moves past every stamp of the state. A state without lists (a
  // folder whose journals have not arrived yet) changes nothing else. Call
  // it after every feed, before the next change of the collection.
  static ReconcileCounts Apply(const SharedState& state, CSTWDoc& doc);

 private:
  // False when the list is better built again than changed item by item.
  static bool ReconcileItems(const std::vector<const SharedItem*>& wanted, int list, CSTWDoc& doc,
                             ReconcileCounts& counts);
  static void Rebuild(const SharedState& state, const std::vector<SharedList>& lists, CSTWDoc& doc);
};

}  // namespace stw
