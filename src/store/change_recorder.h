#pragma once
// A change of the collection with its contents, told to a recorder before
// anyone sees the change: the journal writes it down so that a process that
// dies loses nothing it had shown. Items and lists are named by identity;
// the positions they had are kept as hints that make replay fast.

#include <compare>
#include <cstdint>
#include <string_view>

#include "store/item_id.h"

namespace stw {

// Marks a capture carries with it.
enum ItemFlags : std::uint8_t {
  kItemFlagsNone = 0,
  // The copy was marked as not for the cloud: it stays on this computer.
  kItemNotForCloud = 1,
};

// Where an item stands in its list in a shared collection: a 192-bit
// number, `rank` its highest word; the higher stands nearer the top, equal
// ones by the item's identity. An item put at the top takes a rank above the
// top's and its own identity as the lower words; a move takes numbers
// between its new neighbours'. So the order follows from the records alone,
// whatever order they arrive in.
struct SortKey {
  std::uint64_t rank = 0;
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  auto operator<=>(const SortKey&) const = default;
};

struct RecordedChange {
  // The numbers are the record types in a journal file.
  enum class Kind : std::uint8_t {
    kInserted = 2,     // `item` with `text` (and `html`, `rtf`) put at the top (or the end, `at_end`) of `list`
    kRemoved = 3,      // `item` taken out of `list`
    kReplaced = 4,     // `item` of `list` has the new `text`
    kSwapped = 5,      // `item` and `other` of `list` exchanged places
    kCleared = 6,      // `list` emptied
    kAllCleared = 7,   // every list emptied
    kListAdded = 8,    // `list` of `list_kind` named `text` appended
    kListRenamed = 9,  // `list` named `text`
    // Written to a shared collection's journals only, never told by the
    // collection: they carry the sort keys that make them self-contained.
    kPlaced = 10,  // kInserted, and `item` stands at `key`
    kMoved = 11,   // `item` of `list` stands at `key`, `other` at `other_key`
  };
  RecordedChange() = default;
  // Implicit, so that a change with no more than its kind reads {Kind::kAllCleared}.
  RecordedChange(Kind change_kind) : kind(change_kind) {}

  Kind kind = Kind::kAllCleared;
  // The recorder's logical clock at the change.
  std::uint64_t stamp = 0;
  ItemId list;
  ItemId item;
  ItemId other;
  // Where `item` and `other` were (kRemoved, kReplaced, kSwapped).
  std::uint32_t item_hint = 0;
  std::uint32_t other_hint = 0;
  // The kind of `list` (kInserted, kListAdded): an insert into a list that
  // replay cannot find goes to the first list of that kind.
  std::uint8_t list_kind = 0;
  std::uint8_t flags = kItemFlagsNone;
  // The places kPlaced and kMoved give.
  SortKey key;
  SortKey other_key;
  bool at_end = false;
  std::string_view text;
  // The formats a captured text came with (kInserted); empty: none.
  std::string_view html;
  std::string_view rtf;
  bool operator==(const RecordedChange&) const = default;
};

class ChangeRecorder {
 public:
  virtual ~ChangeRecorder() = default;
  // Called before the change is shown; the text is only valid during the call.
  virtual void Record(const RecordedChange& change) = 0;
};

}  // namespace stw
