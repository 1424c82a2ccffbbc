/*
 * Holds the collection in memory as parallel arrays of lists, kinds and names, with one index
 * meaning the same list in each. An edit first changes the data, then hands a record to the
 * recorder, then goes through Changed, which updates the local-only marks, sets the modified flag
 * and tells the observer. Records name lists and items by identity, because positions shift with
 * later edits. Formats are keyed by item identity too, while local-only marks are positions and
 * have to be moved with each change.
 */
#include "store/stw_doc.h"

#include <algorithm>
#include <utility>

#include "base/invalid_argument.h"
#include "store/collection_codec.h"
#include "store/collection_file.h"

namespace stw {

bool CSTWDoc::OnNewDocument() {
  if (!Document::OnNewDocument()) return false;
  m_arrLists.clear();
  m_arrKinds.clear();
  m_arrNames.clear();
  m_nNumberedLists = 0;
  m_arrAddedListIds.clear();
  m_arrLocalOnly.clear();
  m_mapFormats.clear();
  m_nCurrent = 0;
  // One report for the whole rebuild, not one per list, and no record: a
  // fresh collection is where a journal starts.
  CollectionObserver* observer = std::exchange(m_pObserver, nullptr);
  ChangeRecorder* recorder = std::exchange(m_pRecorder, nullptr);
  AddTextList("Texts Clipboard");
  AddFileList("Files Clipboard");
  m_pObserver = observer;
  m_pRecorder = recorder;
  // The two lists just took identities from the id source. Renumbering makes them file lists 0 and
  // 1, the same in every fresh collection, so records naming them can be matched in another one.
  NumberAsInFile();
  // Adding the lists set the modified flag, so it is cleared only after them.
  SetModifiedFlag(false);
  if (m_pObserver) m_pObserver->OnCollectionChanged({CollectionChange::Kind::kReset});
  return true;
}

std::string CSTWDoc::Serialize() const { return CollectionCodec::Store(*this); }

void CSTWDoc::Deserialize(std::string_view image) {
  CollectionCodec::Load(image, *this);
  if (m_pObserver) m_pObserver->OnCollectionChanged({CollectionChange::Kind::kReset});
}

FileStatus CSTWDoc::ReadFromFile(const std::string& path) {
  const FileStatus status = OpenCollectionFile(path, *this);
  // A failed open returns before the clean-up below and sends the observer no reset.
  if (status != FileStatus::kOk) return status;
  // What a save killed midway left beside the file goes when it is opened again.
  RemoveLeftoverTemporaries(path);
  if (m_pObserver) m_pObserver->OnCollectionChanged({CollectionChange::Kind::kReset});
  return status;
}

FileStatus CSTWDoc::WriteToFile(const std::string& path) const { return SaveCollectionFile(*this, path); }

void CSTWDoc::AddTextList(const std::string& name) { AddList(kTextList, name, m_idSource.Next()); }

void CSTWDoc::AddFileList(const std::string& name) { AddList(kFileList, name, m_idSource.Next()); }

void CSTWDoc::AddPictureList(const std::string& name) { AddList(kPictureList, name, m_idSource.Next()); }

// A list that has to be made is added at the end, hence the last index. It is recorded and
// reported like any other added list.
int CSTWDoc::FirstPictureList() {
  const auto found = std::ranges::find(m_arrKinds, kPictureList);
  if (found != m_arrKinds.end()) return static_cast<int>(found - m_arrKinds.begin());
  AddPictureList("Pictures Clipboard");
  return ListCount() - 1;
}

int CSTWDoc::PictureListForCapture() { return Kind(m_nCurrent) == kPictureList ? m_nCurrent : FirstPictureList(); }

void CSTWDoc::AddList(ClipKind kind, const std::string& name, ItemId id) {
  m_arrLists.emplace_back();
  m_arrKinds.push_back(kind);
  m_arrNames.push_back(name);
  // Grows in step with the lists after the first m_nNumberedLists; ListId and FindList depend on
  // that.
  m_arrAddedListIds.push_back(id);
  RecordedChange change{RecordedChange::Kind::kListAdded};
  change.list = id;
  change.list_kind = kind;
  change.text = m_arrNames.back();
  Record(change);
  Changed({CollectionChange::Kind::kListAdded, ListCount() - 1});
}

// The first m_nNumberedLists lists have their index as identity, and later ones look theirs up.
// With two numbered lists, list 1 is {kFileMachine, 1} and list 3 has the entry at index 1 of
// m_arrAddedListIds.
ItemId CSTWDoc::ListId(int list) const {
  CheckIndex(list, m_arrLists.size());
  const auto index = static_cast<std::size_t>(list);
  return index < m_nNumberedLists ? ItemId{kFileMachine, index} : m_arrAddedListIds[index - m_nNumberedLists];
}

// The reverse of ListId; -1 means that no list has this identity.
int CSTWDoc::FindList(ItemId id) const {
  if (id.machine == kFileMachine && id.counter < m_nNumberedLists) return static_cast<int>(id.counter);
  for (std::size_t i = 0; i < m_arrAddedListIds.size(); ++i) {
    if (m_arrAddedListIds[i] == id) return static_cast<int>(m_nNumberedLists + i);
  }
  return -1;
}

// Lists count from 0, items from 1 in one run through all lists: with lists of 3 and 2 items, the
// second list's items become 4 and 5. No record tells of the new numbers, so a journal begun
// earlier would name items by identities they no longer have. The journal keeper therefore ends
// its journal before this call and starts the next one after it.
void CSTWDoc::NumberAsInFile() {
  m_nNumberedLists = m_arrLists.size();
  m_arrAddedListIds.clear();
  std::uint64_t item = 0;
  RenumberItems([&] { return ItemId{kFileMachine, ++item}; });
}

// With no numbered lists left, every list needs an entry in m_arrAddedListIds, including those
// that came from a file.
void CSTWDoc::NumberFromIdSource() {
  m_nNumberedLists = 0;
  m_arrAddedListIds.clear();
  for (std::size_t i = 0; i < m_arrLists.size(); ++i) m_arrAddedListIds.push_back(m_idSource.Next());
  RenumberItems([&] { return m_idSource.Next(); });
}

// A second map is filled because a new identity can equal the old one of an item still to come.
// After items 1 and 2 are swapped, old 2 is met first and becomes 1 while old 1 still waits under
// that key.
void CSTWDoc::RenumberItems(const std::function<ItemId()>& next) {
  // The formats go with their items to the new identities.
  std::unordered_map<ItemId, ItemFormats, ItemIdHash> formats;
  formats.reserve(m_mapFormats.size());
  for (ClipList& items : m_arrLists) {
    for (std::size_t k = 0; k < items.size(); ++k) {
      const ItemId id = next();
      if (const auto found = m_mapFormats.find(items.id(k)); found != m_mapFormats.end()) {
        // Taking the node out lets its key change without copying the formats. The lookup needs
        // the old identity, so set_id comes last.
        auto node = m_mapFormats.extract(found);
        node.key() = id;
        formats.insert(std::move(node));
      }
      items.set_id(k, id);
    }
  }
  m_mapFormats = std::move(formats);
}

const ClipList& CSTWDoc::List(int list) const { return CheckedAt(m_arrLists, list); }

ClipList& CSTWDoc::MutableList(int list) { return CheckedAt(m_arrLists, list); }

std::uint8_t CSTWDoc::Kind(int list) const { return CheckedAt(m_arrKinds, list); }

const std::string& CSTWDoc::Name(int list) const { return CheckedAt(m_arrNames, list); }

const std::string& CSTWDoc::Item(int list, int item) const { return CheckedAt(List(list), item); }

// Returns null for an item without formats. The pointer goes into the map and must not be used
// after the item's entry is erased.
const ItemFormats* CSTWDoc::Formats(int list, int item) const {
  const ClipList& items = List(list);
  CheckIndex(item, items.size());
  if (m_mapFormats.empty()) return nullptr;
  const auto found = m_mapFormats.find(items.id(static_cast<std::size_t>(item)));
  return found == m_mapFormats.end() ? nullptr : &found->second;
}

void CSTWDoc::InsertAtTop(int list, std::string item, std::uint8_t flags, ItemFormats formats) {
  Insert(list, std::move(item), m_idSource.Next(), /*at_end=*/false, flags, std::move(formats));
}

void CSTWDoc::Append(int list, std::string item, std::uint8_t flags, ItemFormats formats) {
  Insert(list, std::move(item), m_idSource.Next(), /*at_end=*/true, flags, std::move(formats));
}

// Formats are kept only in text lists; for the other kinds they are dropped, and the record holds
// none.
void CSTWDoc::Insert(int list, std::string item, ItemId id, bool at_end, std::uint8_t flags, ItemFormats formats) {
  ClipList& items = MutableList(list);
  if (at_end) {
    items.push_back(std::move(item), id);
  } else {
    items.push_front(std::move(item), id);
  }
  const ItemFormats* kept = nullptr;
  if (!formats.empty() && m_arrKinds[static_cast<std::size_t>(list)] == kTextList) {
    kept = &(m_mapFormats[id] = std::move(formats));
  }
  const std::size_t at = at_end ? items.size() - 1 : 0;
  RecordedChange change{RecordedChange::Kind::kInserted};
  change.list = ListId(list);
  change.item = id;
  change.list_kind = m_arrKinds[static_cast<std::size_t>(list)];
  change.flags = flags;
  change.at_end = at_end;
  // The argument was moved into the list above, so the text is read back from there.
  change.text = items[at];
  if (kept) {
    change.html = kept->html;
    change.rtf = kept->rtf;
  }
  Record(change);
  Changed({CollectionChange::Kind::kInserted, list, static_cast<int>(at), -1, 1});
  // After the change, which moves the marks already there.
  if (flags & kItemNotForCloud) m_arrLocalOnly.push_back({list, static_cast<int>(at)});
}

void CSTWDoc::RemoveItem(int list, int item) {
  ClipList& items = MutableList(list);
  CheckIndex(item, items.size());
  const auto at = static_cast<std::size_t>(item);
  RecordedChange change{RecordedChange::Kind::kRemoved};
  change.list = ListId(list);
  // Taken before the erase, after which this place holds the next item or none.
  change.item = items.id(at);
  change.item_hint = static_cast<std::uint32_t>(item);
  m_mapFormats.erase(change.item);
  items.erase(at);
  Record(change);
  Changed({CollectionChange::Kind::kRemoved, list, item});
}

void CSTWDoc::ClearList(int list) {
  ClipList& items = MutableList(list);
  // The identities are needed to find the formats, so this runs before the items are cleared.
  if (!m_mapFormats.empty()) {
    for (std::size_t i = 0; i < items.size(); ++i) m_mapFormats.erase(items.id(i));
  }
  items.clear();
  RecordedChange change{RecordedChange::Kind::kCleared};
  change.list = ListId(list);
  Record(change);
  Changed({CollectionChange::Kind::kCleared, list});
}

// Empties the lists but keeps them with their names, kinds and identities. One record without a
// list covers them all.
void CSTWDoc::ClearAllLists() {
  for (ClipList& items : m_arrLists) items.clear();
  m_mapFormats.clear();
  Record({RecordedChange::Kind::kAllCleared});
  Changed({CollectionChange::Kind::kAllCleared});
}

// Formats need no move, being keyed by identity. With X at a = 0 and Z at b = 2, the exchange
// leaves X at 2, so the record pairs the identity now at b with hint 0, and the one now at a with
// hint 2.
void CSTWDoc::SwapItems(int list, int a, int b) {
  ClipList& items = MutableList(list);
  CheckIndex(a, items.size());
  CheckIndex(b, items.size());
  items.swap_items(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  RecordedChange change{RecordedChange::Kind::kSwapped};
  change.list = ListId(list);
  // The hints are the places the two had before the exchange.
  change.item = items.id(static_cast<std::size_t>(b));
  change.item_hint = static_cast<std::uint32_t>(a);
  change.other = items.id(static_cast<std::size_t>(a));
  change.other_hint = static_cast<std::uint32_t>(b);
  Record(change);
  Changed({CollectionChange::Kind::kSwapped, list, a, b});
}

void CSTWDoc::ReplaceItem(int list, int item, std::string text) {
  ClipList& items = MutableList(list);
  std::string& stored = CheckedAt(items, item);
  // Pictures are refused before anything is altered, so the throw leaves the item, its formats and
  // the journal as they were.
  if (Kind(list) == kPictureList) throw InvalidArgumentError();
  stored = std::move(text);
  // The formats belonged to the old text. The item keeps its identity, so later records still find
  // it.
  m_mapFormats.erase(items.id(static_cast<std::size_t>(item)));
  RecordedChange change{RecordedChange::Kind::kReplaced};
  change.list = ListId(list);
  change.item = items.id(static_cast<std::size_t>(item));
  change.item_hint = static_cast<std::uint32_t>(item);
  change.text = stored;
  Record(change);
  Changed({CollectionChange::Kind::kReplaced, list, item});
}

void CSTWDoc::RenameList(int list, std::string name) {
  std::string& stored = CheckedAt(m_arrNames, list);
  stored = std::move(name);
  RecordedChange change{RecordedChange::Kind::kListRenamed};
  change.list = ListId(list);
  change.text = stored;
  Record(change);
  Changed({CollectionChange::Kind::kListRenamed, list});
}

// Takes its own copy to put the stamp on. Without a recorder the id source does not tick. Edits
// call this before Changed, so a change is written down before the observer can show it.
void CSTWDoc::Record(RecordedChange change) {
  if (!m_pRecorder) return;
  change.stamp = m_idSource.Tick();
  m_pRecorder->Record(change);
}

// Must run once for each change, as a missed one would leave local-only marks on the wrong items.
// Marks for which FollowItem returns false are removed. The observer comes last and so sees marks
// and modified flag already up to date.
void CSTWDoc::Changed(const CollectionChange& change) {
  std::erase_if(m_arrLocalOnly, [&](ItemPosition& position) { return !FollowItem(position, change); });
  SetModifiedFlag();
  if (m_pObserver) m_pObserver->OnCollectionChanged(change);
}

void CSTWDoc::MarkLocalOnly(int list, int item) {
  CheckIndex(item, List(list).size());
  // An item is marked once at most, though the modified flag is set either way.
  if (!IsLocalOnly(list, item)) m_arrLocalOnly.push_back({list, item});
  SetModifiedFlag();
}

bool CSTWDoc::IsLocalOnly(int list, int item) const {
  return std::ranges::find(m_arrLocalOnly, ItemPosition{list, item}) != m_arrLocalOnly.end();
}

// The selection is neither recorded nor counted as a modification.
void CSTWDoc::SelectList(int list) {
  CheckIndex(list, m_arrLists.size());
  m_nCurrent = list;
}

}  // namespace stw
