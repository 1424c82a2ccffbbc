#include "share/share_recorder.h"

#include <algorithm>
#include <vector>

#include "share/sort_key_space.h"
#include "store/journal_format.h"

namespace stw {

bool AppendSharedRecord(std::string& out, const RecordedChange& record) {
  using Kind = RecordedChange::Kind;
  if (record.kind == Kind::kInserted || record.kind == Kind::kSwapped) return false;
  if (record.kind == Kind::kPlaced && (record.flags & kItemNotForCloud)) return false;
  AppendJournalRecord(out, record);
  return true;
}

ShareRecorder::ShareRecorder(SharedState& state, std::uint64_t machine, ByteSink& journal)
    : state_(state), machine_(machine), journal_(journal) {}

void ShareRecorder::Record(const RecordedChange& change) {
  using Kind = RecordedChange::Kind;
  RecordedChange shared = change;
  // Positions say nothing on another computer.
  shared.item_hint = 0;
  shared.other_hint = 0;
  switch (change.kind) {
    case Kind::kInserted:
      shared.kind = Kind::kPlaced;
      shared.key = change.at_end ? state_.EndKey(change.list, change.stamp, change.item)
                                 : state_.TopKey(change.list, change.stamp, change.item);
      break;
    case Kind::kSwapped: {
      const SharedItem* item = state_.FindItem(change.item);
      const SharedItem* other = state_.FindItem(change.other);
      if (!item || !other || item == other) return;
      shared.kind = Kind::kMoved;
      const MovedKeys keys = ExchangedKeys(*item, *other);
      shared.key = keys.item;
      shared.other_key = keys.other;
      break;
    }
    case Kind::kRemoved:
    case Kind::kReplaced:
      // An item the state does not hold is private (or gone): nothing of it leaves.
      if (!state_.FindItem(change.item)) return;
      break;
    default:
      break;
  }
  Write(shared);
}

// After the exchange `item` stands where `other` stood, and the other way
// round. Their keys are exchanged when each falls strictly between its new
// neighbours' (no identity then decides the order); otherwise, as after
// moves made on two computers at once, each gets a key between them.
ShareRecorder::MovedKeys ShareRecorder::ExchangedKeys(const SharedItem& item, const SharedItem& other) const {
  const bool item_above = StandsAbove(item, other);
  const SharedItem& upper = item_above ? item : other;
  const SharedItem& lower = item_above ? other : item;
  const SharedState::Neighbours around_upper = state_.NeighboursOf(upper.id);
  const SharedState::Neighbours around_lower = state_.NeighboursOf(lower.id);
  const SortKey top = around_upper.above ? around_upper.above->key : KeyAbove(upper.key);
  const SortKey bottom = around_lower.below ? around_lower.below->key : KeyBelow(lower.key);
  // The keys of the upper place (which `lower` takes) and of the lower one.
  SortKey up = upper.key;
  SortKey down = lower.key;
  if (around_upper.below == &lower) {
    if (!(top > up && up > down && down > bottom)) {
      if (const std::vector<SortKey> keys = KeysBetween(top, bottom, 2); !keys.empty()) {
        up = keys[0];
        down = keys[1];
      }
    }
  } else {
    const SortKey& below_upper = around_upper.below->key;
    const SortKey& above_lower = around_lower.above->key;
    if (!(top > up && up > below_upper)) {
      if (const std::vector<SortKey> keys = KeysBetween(top, below_upper, 1); !keys.empty()) up = keys[0];
    }
    if (!(above_lower > down && down > bottom)) {
      if (const std::vector<SortKey> keys = KeysBetween(above_lower, bottom, 1); !keys.empty()) down = keys[0];
    }
  }
  return item_above ? MovedKeys{down, up} : MovedKeys{up, down};
}

void ShareRecorder::Write(const RecordedChange& record) {
  buffer_.clear();
  if (!AppendSharedRecord(buffer_, record)) return;
  journal_.Write(buffer_);
  state_.Apply(machine_, record);
}

void ShareRecorder::RecordCollection(CSTWDoc& doc) {
  doc.NumberFromIdSource();
  ItemIdSource& clock = doc.IdSource();
  for (int list = 0; list < doc.ListCount(); ++list) {
    RecordedChange added{RecordedChange::Kind::kListAdded};
    added.stamp = clock.Tick();
    added.list = doc.ListId(list);
    added.list_kind = doc.Kind(list);
    added.text = doc.Name(list);
    Write(added);
  }
  for (int list = 0; list < doc.ListCount(); ++list) {
    std::vector<bool> local_only(static_cast<std::size_t>(doc.ItemCount(list)));
    for (const ItemPosition& position : doc.LocalOnlyItems()) {
      if (position.list == list) local_only[static_cast<std::size_t>(position.item)] = true;
    }
    const ClipList& items = doc.List(list);
    // From the bottom up, each on top of the one before: the later stamp stands higher.
    for (int item = doc.ItemCount(list) - 1; item >= 0; --item) {
      if (local_only[static_cast<std::size_t>(item)]) continue;
      RecordedChange placed{RecordedChange::Kind::kPlaced};
      placed.stamp = clock.Tick();
      placed.list = doc.ListId(list);
      placed.list_kind = doc.Kind(list);
      placed.item = items.id(static_cast<std::size_t>(item));
      placed.key = state_.TopKey(placed.list, placed.stamp, placed.item);
      placed.text = items[static_cast<std::size_t>(item)];
      if (const ItemFormats* formats = doc.Formats(list, item)) {
        placed.html = formats->html;
        placed.rtf = formats->rtf;
      }
      Write(placed);
    }
  }
}

}  // namespace stw
