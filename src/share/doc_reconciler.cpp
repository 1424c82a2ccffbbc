#include "share/doc_reconciler.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace stw {
namespace {

// More removals than this from one list cost more one by one (each moves
// part of the list) than building the collection again.
constexpr std::size_t kMostRemovals = 4096;

// A kind the program does not know is taken for text, as a file's is.
ClipKind KindOf(std::uint8_t shared) {
  return shared == kFileList || shared == kPictureList ? static_cast<ClipKind>(shared) : kTextList;
}

// The positions of the collection's private items in `list`.
std::vector<bool> LocalOnlyIn(const CSTWDoc& doc, int list) {
  std::vector<bool> marked(static_cast<std::size_t>(doc.ItemCount(list)));
  for (const ItemPosition& position : doc.LocalOnlyItems()) {
    if (position.list == list) marked[static_cast<std::size_t>(position.item)] = true;
  }
  return marked;
}

// Restores what the collection had on every path out.
class Detached {
 public:
  explicit Detached(CSTWDoc& doc) : doc_(doc), recorder_(doc.Recorder()), modified_(doc.IsModified()) {
    doc.SetRecorder(nullptr);
  }
  ~Detached() {
    doc_.SetRecorder(recorder_);
    // What came from the folder is kept there already.
    doc_.SetModifiedFlag(modified_);
  }
  Detached(const Detached&) = delete;
  Detached& operator=(const Detached&) = delete;

 private:
  CSTWDoc& doc_;
  ChangeRecorder* recorder_;
  bool modified_;
};

// Only a text list keeps formats: elsewhere a record's formats are ignored.
bool SameFormats(const CSTWDoc& doc, int list, int item, const SharedItem& shared) {
  if (doc.Kind(list) != kTextList) return true;
  const ItemFormats* kept = doc.Formats(list, item);
  return kept ? *kept == shared.formats : shared.formats.empty();
}

// Whether the list already shows exactly `wanted` around its private items:
// the usual case for every list but the one a change arrived for.
bool ShowsAlready(const std::vector<const SharedItem*>& wanted, int list, const CSTWDoc& doc,
                  const std::vector<bool>& local_only) {
  const ClipList& items = doc.List(list);
  std::size_t next = 0;
  for (std::size_t item = 0; item < items.size(); ++item) {
    if (local_only[item]) continue;
    if (next == wanted.size() || items.id(item) != wanted[next]->id || items[item] != wanted[next]->text ||
        !SameFormats(doc, list, static_cast<int>(item), *wanted[next])) {
      return false;
    }
    ++next;
  }
  return next == wanted.size();
}

}  // namespace

ReconcileCounts DocReconciler::Apply(const SharedState& state, CSTWDoc& doc) {
  doc.IdSource().Observe(state.LatestStamp());
  const std::vector<SharedList> lists = state.Lists();
  ReconcileCounts counts;
  if (lists.empty()) return counts;
  Detached detached(doc);
  bool in_line = static_cast<std::size_t>(doc.ListCount()) <= lists.size();
  for (int list = 0; in_line && list < doc.ListCount(); ++list) {
    const SharedList& shared = lists[static_cast<std::size_t>(list)];
    in_line = doc.ListId(list) == shared.id && doc.Kind(list) == KindOf(shared.kind);
  }
  if (!in_line) {
    Rebuild(state, lists, doc);
    counts.rebuilt = true;
    return counts;
  }
  for (std::size_t list = static_cast<std::size_t>(doc.ListCount()); list < lists.size(); ++list) {
    doc.AddList(KindOf(lists[list].kind), lists[list].name, lists[list].id);
    ++counts.lists_added;
  }
  for (int list = 0; list < doc.ListCount(); ++list) {
    const SharedList& shared = lists[static_cast<std::size_t>(list)];
    if (doc.Name(list) != shared.name) {
      doc.RenameList(list, shared.name);
      ++counts.lists_renamed;
    }
    if (!ReconcileItems(state.Items(shared.id), list, doc, counts)) {
      Rebuild(state, lists, doc);
      return {.rebuilt = true};
    }
  }
  return counts;
}

bool DocReconciler::ReconcileItems(const std::vector<const SharedItem*>& wanted, int list, CSTWDoc& doc,
                                   ReconcileCounts& counts) {
  std::vector<bool> local_only = LocalOnlyIn(doc, list);
  if (ShowsAlready(wanted, list, doc, local_only)) return true;
  std::unordered_map<ItemId, const SharedItem*, ItemIdHash> wanted_by_id;
  wanted_by_id.reserve(wanted.size());
  for (const SharedItem* item : wanted) wanted_by_id.emplace(item->id, item);

  // Removals, from the bottom so that the positions above stay.
  const bool any_local_only = std::ranges::find(local_only, true) != local_only.end();
  std::vector<int> going;
  for (int item = doc.ItemCount(list) - 1; item >= 0; --item) {
    if (!local_only[static_cast<std::size_t>(item)] &&
        !wanted_by_id.contains(doc.List(list).id(static_cast<std::size_t>(item)))) {
      going.push_back(item);
    }
  }
  if (!going.empty() && !any_local_only && going.size() == static_cast<std::size_t>(doc.ItemCount(list))) {
    doc.ClearList(list);
    counts.removed += going.size();
  } else if (going.size() > kMostRemovals) {
    return false;
  } else {
    for (int item : going) doc.RemoveItem(list, item);
    counts.removed += going.size();
  }

  // Inserts: those above every item already there at the top, the rest at
  // the end; the exchanges below put them in place.
  std::unordered_set<ItemId, ItemIdHash> present;
  present.reserve(static_cast<std::size_t>(doc.ItemCount(list)));
  for (std::size_t item = 0; item < doc.List(list).size(); ++item) present.insert(doc.List(list).id(item));
  std::size_t above = 0;
  while (above < wanted.size() && !present.contains(wanted[above]->id)) ++above;
  const auto insert = [&](const SharedItem& item, bool at_end) {
    doc.Insert(list, item.text, item.id, at_end, kItemFlagsNone, item.formats);
    ++counts.inserted;
  };
  for (std::size_t i = above; i-- > 0;) insert(*wanted[i], /*at_end=*/false);
  for (std::size_t i = above; i < wanted.size(); ++i) {
    if (!present.contains(wanted[i]->id)) insert(*wanted[i], /*at_end=*/true);
  }

  // Texts, then order among the places that are not private.
  local_only = LocalOnlyIn(doc, list);
  std::vector<int> places;
  std::unordered_map<ItemId, int, ItemIdHash> place_of;
  for (int item = 0; item < doc.ItemCount(list); ++item) {
    if (local_only[static_cast<std::size_t>(item)]) continue;
    const ItemId id = doc.List(list).id(static_cast<std::size_t>(item));
    places.push_back(item);
    place_of.emplace(id, item);
    const SharedItem& shared = *wanted_by_id.at(id);
    // An edit that gave the text it had still drops its formats.
    if ((doc.Item(list, item) != shared.text || !SameFormats(doc, list, item, shared)) &&
        doc.Kind(list) != kPictureList) {
      doc.ReplaceItem(list, item, shared.text);
      ++counts.replaced;
    }
  }
  for (std::size_t k = 0; k < wanted.size(); ++k) {
    const int here = places[k];
    const ItemId there_id = doc.List(list).id(static_cast<std::size_t>(here));
    if (there_id == wanted[k]->id) continue;
    const int from = place_of.at(wanted[k]->id);
    doc.SwapItems(list, here, from);
    place_of[there_id] = from;
    place_of[wanted[k]->id] = here;
    ++counts.swapped;
  }
  return true;
}

void DocReconciler::Rebuild(const SharedState& state, const std::vector<SharedList>& lists, CSTWDoc& doc) {
  // The private items go back into the list of that identity, else into
  // the first of their kind, at the place they had.
  struct Kept {
    int list;
    int item;
    std::string text;
    ItemId id;
    ItemFormats formats;
  };
  std::vector<Kept> kept;
  for (const ItemPosition& position : doc.LocalOnlyItems()) {
    const ClipList& items = doc.List(position.list);
    const ItemFormats* formats = doc.Formats(position.list, position.item);
    kept.push_back({position.list, position.item, items[static_cast<std::size_t>(position.item)],
                    items.id(static_cast<std::size_t>(position.item)), formats ? *formats : ItemFormats{}});
  }
  std::vector<ClipKind> kept_kinds;
  std::vector<ItemId> kept_lists;
  for (const Kept& item : kept) {
    kept_kinds.push_back(static_cast<ClipKind>(doc.Kind(item.list)));
    kept_lists.push_back(doc.ListId(item.list));
  }

  // One reset for the whole rebuild; the observer is back on every path out.
  CollectionObserver* const observer = std::exchange(doc.m_pObserver, nullptr);
  struct ObserverBack {
    CSTWDoc& doc;
    CollectionObserver* observer;
    ~ObserverBack() { doc.m_pObserver = observer; }
  };
  {
    const ObserverBack back{doc, observer};
    doc.m_arrLists.clear();
    doc.m_arrKinds.clear();
    doc.m_arrNames.clear();
    doc.m_nNumberedLists = 0;
    doc.m_arrAddedListIds.clear();
    doc.m_arrLocalOnly.clear();
    doc.m_mapFormats.clear();
    for (const SharedList& shared : lists) {
      doc.AddList(KindOf(shared.kind), shared.name, shared.id);
      ClipList& items = doc.m_arrLists.back();
      const std::vector<const SharedItem*> wanted = state.Items(shared.id);
      items.reserve(wanted.size());
      const bool text_list = KindOf(shared.kind) == kTextList;
      for (const SharedItem* item : wanted) {
        items.push_back(item->text, item->id);
        if (text_list && !item->formats.empty()) doc.m_mapFormats.emplace(item->id, item->formats);
      }
    }
    // In the order of their places, so that each lands where it was.
    std::vector<std::size_t> order(kept.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return kept[a].item < kept[b].item; });
    for (std::size_t i : order) {
      int list = doc.FindList(kept_lists[i]);
      if (list < 0 || doc.Kind(list) != kept_kinds[i]) {
        const auto same_kind = std::ranges::find(doc.m_arrKinds, kept_kinds[i]);
        if (same_kind == doc.m_arrKinds.end()) continue;
        list = static_cast<int>(same_kind - doc.m_arrKinds.begin());
      }
      ClipList& items = doc.m_arrLists[static_cast<std::size_t>(list)];
      const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(kept[i].item), items.size());
      ClipList rebuilt;
      rebuilt.reserve(items.size() + 1);
      for (std::size_t k = 0; k < at; ++k) rebuilt.push_back(std::move(items[k]), items.id(k));
      rebuilt.push_back(std::move(kept[i].text), kept[i].id);
      for (std::size_t k = at; k < items.size(); ++k) rebuilt.push_back(std::move(items[k]), items.id(k));
      items = std::move(rebuilt);
      for (ItemPosition& position : doc.m_arrLocalOnly) {
        if (position.list == list && position.item >= static_cast<int>(at)) ++position.item;
      }
      doc.m_arrLocalOnly.push_back({list, static_cast<int>(at)});
      if (!kept[i].formats.empty() && kept_kinds[i] == kTextList)
        doc.m_mapFormats.emplace(kept[i].id, std::move(kept[i].formats));
    }
    doc.m_nCurrent = std::clamp(doc.m_nCurrent, 0, std::max(0, doc.ListCount() - 1));
  }
  if (observer) observer->OnCollectionChanged({CollectionChange::Kind::kReset});
}

}  // namespace stw
