/*
 * Builds the records that the tests of shared collections feed in, and turns the outcome into
 * text. The builders set only the fields their kind of record needs and leave the rest at the
 * defaults, so a test changes a field afterwards to get a special case. The two Describe overloads
 * must write the same format to the letter, as tests compare a SharedState with a CSTWDoc through
 * them; a change to one has to be made in the other.
 */
#pragma once
// Records for a shared collection's tests, and what a merged state or a
// collection shows, written out so that two equal ones give equal strings.

#include <string>
#include <string_view>

#include "share/shared_state.h"
#include "store/change_recorder.h"
#include "store/stw_doc.h"

namespace stw::testing {

// The stamp also decides where the list stands among the others; lists of one stamp are ordered by
// machine.
inline RecordedChange ListAdded(std::uint64_t stamp, ItemId list, std::string_view name,
                                std::uint8_t kind = kTextList) {
  RecordedChange change{RecordedChange::Kind::kListAdded};
  change.stamp = stamp;
  change.list = list;
  change.list_kind = kind;
  change.text = name;
  return change;
}

// Flags and formats stay at their defaults, so the capture is shareable and plain until a test
// sets `flags` or `html`.
inline RecordedChange Placed(std::uint64_t stamp, ItemId list, ItemId item, std::string_view text,
                             std::uint64_t rank = 0, std::uint8_t kind = kTextList) {
  RecordedChange change{RecordedChange::Kind::kPlaced};
  change.stamp = stamp;
  change.list = list;
  change.list_kind = kind;
  change.item = item;
  change.text = text;
  // Rank 0 stands for "use the stamp", so a later capture lands higher; a real rank of 0 cannot be
  // asked for. Placed(10, list, {1, 10}, "a") has the key {10, 1, 10}, and with rank 7 it is {7,
  // 1, 10}. Machine and counter keep keys of equal rank apart.
  change.key = {rank ? rank : stamp, item.machine, item.counter};
  return change;
}

// Carries no text and no key: the identity is enough, even where the removal is read before the
// item.
inline RecordedChange Removed(std::uint64_t stamp, ItemId list, ItemId item) {
  RecordedChange change{RecordedChange::Kind::kRemoved};
  change.stamp = stamp;
  change.list = list;
  change.item = item;
  return change;
}

inline RecordedChange Replaced(std::uint64_t stamp, ItemId list, ItemId item, std::string_view text) {
  RecordedChange change{RecordedChange::Kind::kReplaced};
  change.stamp = stamp;
  change.list = list;
  change.item = item;
  change.text = text;
  return change;
}

// Holds the new keys of both items rather than their positions, so it means the same on a computer
// that shows other items between them. To exchange items of ranks 10 and 11, the first gets 11 and
// the second 10.
inline RecordedChange Moved(std::uint64_t stamp, ItemId list, ItemId item, std::uint64_t rank, ItemId other,
                            std::uint64_t other_rank) {
  RecordedChange change{RecordedChange::Kind::kMoved};
  change.stamp = stamp;
  change.list = list;
  change.item = item;
  change.key = {rank, item.machine, item.counter};
  change.other = other;
  change.other_key = {other_rank, other.machine, other.counter};
  return change;
}

// Names no items; which of them go follows from comparing their stamps with this one.
inline RecordedChange Cleared(std::uint64_t stamp, ItemId list) {
  RecordedChange change{RecordedChange::Kind::kCleared};
  change.stamp = stamp;
  change.list = list;
  return change;
}

// Has no list either, as it applies to all of them.
inline RecordedChange AllCleared(std::uint64_t stamp) {
  RecordedChange change{RecordedChange::Kind::kAllCleared};
  change.stamp = stamp;
  return change;
}

inline RecordedChange Renamed(std::uint64_t stamp, ItemId list, std::string_view name) {
  RecordedChange change{RecordedChange::Kind::kListRenamed};
  change.stamp = stamp;
  change.list = list;
  change.text = name;
  return change;
}

// Both numbers in decimal, so {0xA, 1} is "10.1".
inline std::string IdText(ItemId id) { return std::to_string(id.machine) + "." + std::to_string(id.counter); }

// "name(kind)#id: text#id <html|rtf>, ... | next list".
inline std::string Describe(const SharedState& state) {
  std::string out;
  for (const SharedList& list : state.Lists()) {
    out += list.name + "(" + std::to_string(list.kind) + ")#" + IdText(list.id) + ":";
    // A list "Texts" of kind 0 with one item gives "Texts(0)#1.1: a#1.10, | ", and without items
    // "Texts(0)#1.1: | ".
    for (const SharedItem* item : state.Items(list.id)) {
      out += " " + item->text + "#" + IdText(item->id);
      // Written only if there is a format, with the bar even if one of the two is empty: html
      // alone gives "<<b>a</b>|>".
      if (!item->formats.empty()) out += " <" + item->formats.html + "|" + item->formats.rtf + ">";
      out += ",";
    }
    out += " | ";
  }
  return out;
}

// The same for a collection, leaving out its private items.
inline std::string Describe(const CSTWDoc& doc) {
  std::string out;
  for (int list = 0; list < doc.ListCount(); ++list) {
    out += doc.Name(list) + "(" + std::to_string(doc.Kind(list)) + ")#" + IdText(doc.ListId(list)) + ":";
    for (int item = 0; item < doc.ItemCount(list); ++item) {
      // Skipped whole, comma included, so a private item leaves no trace and the text can equal
      // that of a state which never had it.
      if (doc.IsLocalOnly(list, item)) continue;
      out += " " + doc.Item(list, item) + "#" + IdText(doc.List(list).id(static_cast<std::size_t>(item)));
      // The pointer is null for an item without formats, which then gets no angle brackets, as in
      // the other overload.
      if (const ItemFormats* formats = doc.Formats(list, item)) out += " <" + formats->html + "|" + formats->rtf + ">";
      out += ",";
    }
    out += " | ";
  }
  return out;
}

}  // namespace stw::testing
