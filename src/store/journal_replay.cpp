/*
 * Carries recorded changes out again on a document, in order and through the document's own
 * editing calls. Lists and items are looked up by identity, since their positions may have
 * shifted. A change that no longer fits is skipped and counted, and the rest still go on.
 */
#include "store/journal_replay.h"

#include <optional>
#include <string>
#include <utility>

namespace stw {
namespace {

// A kind the program does not know is taken for text, as a file's is.
ClipKind KindOf(std::uint8_t recorded) {
  return recorded == kFileList || recorded == kPictureList ? static_cast<ClipKind>(recorded) : kTextList;
}

}  // namespace

std::size_t JournalReplay::Apply(const std::vector<RecordedChange>& changes, CSTWDoc& doc) {
  // Detached so that a long replay ends in one kReset instead of a notice for each change. It is
  // put back on both ways out, also when an edit throws.
  CollectionObserver* observer = std::exchange(doc.m_pObserver, nullptr);
  std::size_t skipped = 0;
  try {
    for (const RecordedChange& change : changes) {
      if (!ApplyOne(change, doc)) ++skipped;
    }
  } catch (...) {
    doc.m_pObserver = observer;
    throw;
  }
  doc.m_pObserver = observer;
  if (observer) observer->OnCollectionChanged({CollectionChange::Kind::kReset});
  return skipped;
}

bool JournalReplay::ApplyOne(const RecordedChange& change, CSTWDoc& doc) {
  using Kind = RecordedChange::Kind;
  if (change.kind == Kind::kAllCleared) {
    doc.ClearAllLists();
    return true;
  }
  if (change.kind == Kind::kListAdded) {
    // A second list under the same identity would make later lookups ambiguous.
    if (doc.FindList(change.list) >= 0) return false;
    doc.AddList(KindOf(change.list_kind), std::string(change.text), change.list);
    return true;
  }
  int list = doc.FindList(change.list);
  if (change.kind == Kind::kInserted) {
    // Into a list of its kind: a picture never lands among texts.
    const ClipKind kind = KindOf(change.list_kind);
    if (list < 0 || doc.Kind(list) != kind) {
      // When its own list is gone or of another kind, the item still finds a home: list 0 for
      // text, list 1 for files.
      list = kind == kPictureList ? doc.FirstPictureList() : kind == kFileList ? 1 : 0;
    }
    if (list >= doc.ListCount()) return false;
    doc.Insert(list, std::string(change.text), change.item, change.at_end, change.flags,
               {std::string(change.html), std::string(change.rtf)});
    return true;
  }
  if (list < 0) return false;
  const ClipList& items = doc.List(list);
  // Looked up for all the kinds left, but kCleared and kListRenamed go on without an item.
  const std::optional<std::size_t> item = items.find(change.item, change.item_hint);
  switch (change.kind) {
    case Kind::kRemoved:
      if (!item) return false;
      doc.RemoveItem(list, static_cast<int>(*item));
      return true;
    case Kind::kReplaced:
      if (!item || doc.Kind(list) == kPictureList) return false;
      doc.ReplaceItem(list, static_cast<int>(*item), std::string(change.text));
      return true;
    case Kind::kSwapped: {
      const std::optional<std::size_t> other = items.find(change.other, change.other_hint);
      // Both items must be there before anything moves, so a swap is done whole or skipped.
      if (!item || !other) return false;
      doc.SwapItems(list, static_cast<int>(*item), static_cast<int>(*other));
      return true;
    }
    case Kind::kCleared:
      doc.ClearList(list);
      return true;
    case Kind::kListRenamed:
      doc.RenameList(list, std::string(change.text));
      return true;
    default:
      return false;
  }
}

}  // namespace stw
