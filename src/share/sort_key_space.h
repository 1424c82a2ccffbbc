#pragma once
// Arithmetic on sort keys as the 192-bit numbers they are, so that a moved
// item can be given a key between any two neighbours that leave room.

#include <cstddef>
#include <vector>

#include "store/change_recorder.h"
#include "store/item_id.h"

namespace stw {

// The key of an item put in place with `rank`: its identity below the rank,
// so that no two items placed are given one key.
SortKey PlacedKey(std::uint64_t rank, ItemId item);

// `count` keys strictly between `above` and `below`, evenly spread, highest
// first; none when `above` is not at least `count` + 1 above `below`.
std::vector<SortKey> KeysBetween(const SortKey& above, const SortKey& below, std::size_t count);

// Bounds a whole rank beyond `key`, for a place with no neighbour on that side.
SortKey KeyAbove(const SortKey& key);
SortKey KeyBelow(const SortKey& key);

}  // namespace stw
