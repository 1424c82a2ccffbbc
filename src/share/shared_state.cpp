/*
 * Folds the journal records of several computers into one merged collection. Apply refuses kinds
 * that are not shared and clocks it has already seen, then passes the record to Impl, which keeps
 * a clock beside each text, key and list name, so the later stamp wins whichever record arrives
 * first. Items and lists get an entry as soon as a record names them, even before the record that
 * creates them. Place, Purge and Move keep each list's order in step with its items, and the
 * queries read from that order.
 */
#include "share/shared_state.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "share/sort_key_space.h"

namespace stw {
namespace {

// A record's identity and its place in time: later stamps win, ties by
// machine. The zero clock is before every record.
struct Clock {
  std::uint64_t stamp = 0;
  std::uint64_t machine = 0;
  // The comparison follows member order, so the stamp must stay first: {5, 2} < {5, 3} < {6, 1}.
  auto operator<=>(const Clock&) const = default;
};

struct ClockHash {
  std::size_t operator()(const Clock& clock) const { return ItemIdHash{}({clock.machine, clock.stamp}); }
};

constexpr std::uint8_t kPictureKind = 2;  // a ClipKind

// May exist before its insert, when an edit, a move or a removal arrives first. Text and key have
// separate clocks, so an edit and a move made on two computers both survive.
struct ItemRecord {
  SharedItem shown;
  bool inserted = false;
  bool removed = false;
  // Must match membership of the order set exactly: Place, Move and NeighboursOf rely on it
  // instead of searching the set.
  bool live = false;  // in its list's order
  std::uint8_t kind = 0;
  Clock inserted_at;
  Clock text_at;
  Clock key_at;
};

// Reads the key through the pointer, so an item's key must not change while the item is in a set.
struct TopFirst {
  bool operator()(const ItemRecord* a, const ItemRecord* b) const { return StandsAbove(a->shown, b->shown); }
};

struct ListRecord {
  SharedList shown;
  bool added = false;
  Clock created;
  Clock name_at;
  Clock cleared_at;
  // Points into Impl::items, whose elements keep their addresses when the map grows and are never
  // erased.
  std::set<const ItemRecord*, TopFirst> order;
};

}  // namespace

struct SharedState::Impl {
  std::unordered_set<Clock, ClockHash> seen;
  std::unordered_map<ItemId, ItemRecord, ItemIdHash> items;
  std::unordered_map<ItemId, ListRecord, ItemIdHash> lists;
  Clock all_cleared_at;
  std::uint64_t latest = 0;

  ItemRecord& Item(ItemId id) {
    ItemRecord& item = items[id];
    item.shown.id = id;
    return item;
  }
  ListRecord& List(ItemId id) {
    ListRecord& list = lists[id];
    list.shown.id = id;
    return list;
  }

  // Puts the item into its list's order or takes it out, as it now stands.
  void Place(ItemRecord& item) {
    // Clears are compared by clock, not by arrival: after a clear at {10, 1}, an insert at {9, 2}
    // that arrives late stays out, while one at {10, 2} stands.
    bool live = item.inserted && !item.removed && item.inserted_at > all_cleared_at;
    ListRecord* list = nullptr;
    if (item.inserted) {
      list = &List(item.shown.list);
      live = live && item.inserted_at > list->cleared_at;
    }
    if (live == item.live) return;
    if (live) {
      list->order.insert(&item);
    } else if (list) {
      list->order.erase(&item);
    }
    item.live = live;
  }

  void Purge(ListRecord& list) {
    for (auto it = list.order.begin(); it != list.order.end();) {
      const ItemRecord& item = **it;
      if (item.inserted_at > list.cleared_at && item.inserted_at > all_cleared_at) {
        ++it;
        continue;
      }
      // The set holds const pointers, so the flag is written through the map.
      items.at(item.shown.id).live = false;
      it = list.order.erase(it);
    }
  }

  void Insert(const Clock& at, const RecordedChange& record) {
    ItemRecord& item = Item(record.item);
    if (item.inserted) return;
    item.inserted = true;
    item.inserted_at = at;
    item.kind = record.list_kind;
    item.shown.list = record.list;
    // An edit that arrived first is later than the capture it edits; a
    // picture is never edited.
    if (at > item.text_at || item.kind == kPictureKind) {
      item.text_at = at;
      item.shown.text = std::string(record.text);
      item.shown.formats = {std::string(record.html), std::string(record.rtf)};
    }
    // A move stamped 8 that came before this insert stamped 5 keeps its key, and the item enters
    // the list at the moved place.
    if (at > item.key_at) {
      item.key_at = at;
      item.shown.key = record.key;
    }
    if (item.removed) {
      item.shown.text.clear();
      item.shown.formats = {};
    }
    // Comes after the key is settled, because the set sorts by it on insertion.
    Place(item);
  }

  // Removal is final whatever its stamp. For an item not yet known it leaves a marker, so that an
  // insert arriving later cannot bring the item back.
  void Remove(ItemId id) {
    ItemRecord& item = Item(id);
    if (item.removed) return;
    item.removed = true;
    Place(item);
    // The marker keeps only the identity.
    std::string().swap(item.shown.text);
    item.shown.formats = {};
  }

  void Edit(const Clock& at, ItemId id, std::string_view text) {
    ItemRecord& item = Item(id);
    if (item.removed || (item.inserted && item.kind == kPictureKind) || !(at > item.text_at)) return;
    item.text_at = at;
    item.shown.text = std::string(text);
    // The formats belong to the text just replaced.
    item.shown.formats = {};
  }

  void Move(const Clock& at, ItemId id, const SortKey& key) {
    ItemRecord& item = Item(id);
    if (item.removed || !(at > item.key_at)) return;
    const bool live = item.live;
    // Out before the key changes and back in after: the set finds an item by its key and would
    // lose it otherwise.
    if (live) List(item.shown.list).order.erase(&item);
    item.key_at = at;
    item.shown.key = key;
    if (live) List(item.shown.list).order.insert(&item);
  }
};

// The identity breaks ties between equal keys, so two different items never compare equal and the
// set does not drop one as a duplicate.
bool StandsAbove(const SharedItem& a, const SharedItem& b) {
  if (a.key != b.key) return a.key > b.key;
  return std::tie(a.id.machine, a.id.counter) > std::tie(b.id.machine, b.id.counter);
}

SharedState::SharedState() : impl_(std::make_unique<Impl>()) {}
SharedState::~SharedState() = default;
// Impl itself stays where it is, so the pointers in the lists' orders remain valid. A state moved
// from holds no Impl and can only be assigned to or destroyed.
SharedState::SharedState(SharedState&&) noexcept = default;
SharedState& SharedState::operator=(SharedState&&) noexcept = default;

// True means the record was new, not that anything visible changed: an edit older than the current
// text also returns true.
bool SharedState::Apply(std::uint64_t machine, const RecordedChange& record) {
  using Kind = RecordedChange::Kind;
  if (record.kind == Kind::kInserted || record.kind == Kind::kSwapped) return false;
  if (record.kind == Kind::kPlaced && (record.flags & kItemNotForCloud)) return false;
  const Clock at{record.stamp, machine};
  // Makes reading a journal again, or a sync service's copy of it, harmless. One machine must
  // therefore never use a stamp for two records.
  if (!impl_->seen.insert(at).second) return false;
  impl_->latest = std::max(impl_->latest, record.stamp);
  switch (record.kind) {
    case Kind::kPlaced:
      impl_->Insert(at, record);
      break;
    case Kind::kRemoved:
      impl_->Remove(record.item);
      break;
    case Kind::kReplaced:
      impl_->Edit(at, record.item, record.text);
      break;
    case Kind::kMoved:
      // Each side is judged by its own key clock, so one may move while the other keeps a later
      // key.
      impl_->Move(at, record.item, record.key);
      impl_->Move(at, record.other, record.other_key);
      break;
    case Kind::kCleared: {
      ListRecord& list = impl_->List(record.list);
      if (at > list.cleared_at) {
        list.cleared_at = at;
        impl_->Purge(list);
      }
      break;
    }
    case Kind::kAllCleared:
      if (at > impl_->all_cleared_at) {
        impl_->all_cleared_at = at;
        for (auto& [id, list] : impl_->lists) impl_->Purge(list);
      }
      break;
    case Kind::kListAdded: {
      ListRecord& list = impl_->List(record.list);
      // The first creation counts, should one identity be created twice.
      if (!list.added || at < list.created) {
        list.added = true;
        list.created = at;
        list.shown.kind = record.list_kind;
      }
      // A rename stamped 9 that arrived before this creation stamped 3 keeps its name.
      if (at > list.name_at) {
        list.name_at = at;
        list.shown.name = std::string(record.text);
      }
      break;
    }
    case Kind::kListRenamed: {
      ListRecord& list = impl_->List(record.list);
      if (at > list.name_at) {
        list.name_at = at;
        list.shown.name = std::string(record.text);
      }
      break;
    }
    case Kind::kInserted:
    case Kind::kSwapped:
      break;
  }
  return true;
}

std::vector<SharedList> SharedState::Lists() const {
  std::vector<const ListRecord*> added;
  for (const auto& [id, list] : impl_->lists) {
    if (list.added) added.push_back(&list);
  }
  std::ranges::sort(added, [](const ListRecord* a, const ListRecord* b) { return a->created < b->created; });
  std::vector<SharedList> lists;
  lists.reserve(added.size());
  for (const ListRecord* list : added) lists.push_back(list->shown);
  return lists;
}

// The pointers lead into the state itself, so a later Apply can change what they show.
std::vector<const SharedItem*> SharedState::Items(ItemId list) const {
  std::vector<const SharedItem*> items;
  const auto found = impl_->lists.find(list);
  if (found == impl_->lists.end() || !found->second.added) return items;
  items.reserve(found->second.order.size());
  for (const ItemRecord* item : found->second.order) items.push_back(&item->shown);
  return items;
}

std::size_t SharedState::ItemCount(ItemId list) const {
  const auto found = impl_->lists.find(list);
  return found == impl_->lists.end() || !found->second.added ? 0 : found->second.order.size();
}

// Null also for an item removed, cleared, or in a list whose creation has not arrived.
// ShareRecorder takes null to mean that nothing of the item may be written.
const SharedItem* SharedState::FindItem(ItemId item) const {
  const auto found = impl_->items.find(item);
  if (found == impl_->items.end() || !found->second.live) return nullptr;
  const auto list = impl_->lists.find(found->second.shown.list);
  return list != impl_->lists.end() && list->second.added ? &found->second.shown : nullptr;
}

SharedState::Neighbours SharedState::NeighboursOf(ItemId item) const {
  const auto found = impl_->items.find(item);
  if (found == impl_->items.end() || !found->second.live) return {};
  const auto& order = impl_->lists.at(found->second.shown.list).order;
  const auto at = order.find(&found->second);
  Neighbours neighbours;
  if (at != order.begin()) neighbours.above = &(*std::prev(at))->shown;
  if (std::next(at) != order.end()) neighbours.below = &(*std::next(at))->shown;
  return neighbours;
}

SortKey SharedState::TopKey(ItemId list, std::uint64_t stamp, ItemId item) const {
  std::uint64_t rank = stamp;
  // A clock that has not yet seen the top item's stamp still goes above it.
  if (const auto found = impl_->lists.find(list); found != impl_->lists.end() && !found->second.order.empty()) {
    // With the top item at rank 9, a stamp of 5 gives rank 10 and a stamp of 20 gives 20.
    rank = std::max(rank, (*found->second.order.begin())->shown.key.rank + 1);
  }
  return PlacedKey(rank, item);
}

SortKey SharedState::EndKey(ItemId list, std::uint64_t stamp, ItemId item) const {
  const auto found = impl_->lists.find(list);
  if (found == impl_->lists.end() || found->second.order.empty()) return PlacedKey(stamp, item);
  const std::uint64_t bottom = (*found->second.order.rbegin())->shown.key.rank;
  // One rank below the bottom item: 7 gives 6. Rank 0 stays 0, since the unsigned subtraction
  // would wrap round to the highest rank.
  return PlacedKey(bottom == 0 ? 0 : bottom - 1, item);
}

std::uint64_t SharedState::LatestStamp() const { return impl_->latest; }

std::size_t SharedState::RecordCount() const { return impl_->seen.size(); }

}  // namespace stw
