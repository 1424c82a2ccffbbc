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
  m_arrLocalOnly.clear();
  m_nCurrent = 0;
  // One report for the whole rebuild, not one per list.
  CollectionObserver* observer = std::exchange(m_pObserver, nullptr);
  AddTextList("Texts Clipboard");
  AddFileList("Files Clipboard");
  m_pObserver = observer;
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
  if (status == FileStatus::kOk && m_pObserver) m_pObserver->OnCollectionChanged({CollectionChange::Kind::kReset});
  return status;
}

FileStatus CSTWDoc::WriteToFile(const std::string& path) const { return SaveCollectionFile(*this, path); }

void CSTWDoc::AddTextList(const std::string& name) { AddList(kTextList, name); }

void CSTWDoc::AddFileList(const std::string& name) { AddList(kFileList, name); }

void CSTWDoc::AddList(ClipKind kind, const std::string& name) {
  m_arrLists.emplace_back();
  m_arrKinds.push_back(kind);
  m_arrNames.push_back(name);
  Changed({CollectionChange::Kind::kListAdded, ListCount() - 1});
}

const ClipList& CSTWDoc::List(int list) const { return CheckedAt(m_arrLists, list); }

ClipList& CSTWDoc::MutableList(int list) { return CheckedAt(m_arrLists, list); }

std::uint8_t CSTWDoc::Kind(int list) const { return CheckedAt(m_arrKinds, list); }

const std::string& CSTWDoc::Name(int list) const { return CheckedAt(m_arrNames, list); }

const std::string& CSTWDoc::Item(int list, int item) const { return CheckedAt(List(list), item); }

void CSTWDoc::InsertAtTop(int list, std::string item) {
  MutableList(list).push_front(std::move(item));
  Changed({CollectionChange::Kind::kInserted, list, 0, -1, 1});
}

void CSTWDoc::Append(int list, std::string item) {
  ClipList& items = MutableList(list);
  items.push_back(std::move(item));
  Changed({CollectionChange::Kind::kInserted, list, static_cast<int>(items.size()) - 1, -1, 1});
}

void CSTWDoc::RemoveItem(int list, int item) {
  ClipList& items = MutableList(list);
  CheckIndex(item, items.size());
  items.erase(static_cast<std::size_t>(item));
  Changed({CollectionChange::Kind::kRemoved, list, item});
}

void CSTWDoc::ClearList(int list) {
  MutableList(list).clear();
  Changed({CollectionChange::Kind::kCleared, list});
}

void CSTWDoc::ClearAllLists() {
  for (ClipList& items : m_arrLists) items.clear();
  Changed({CollectionChange::Kind::kAllCleared});
}

void CSTWDoc::SwapItems(int list, int a, int b) {
  ClipList& items = MutableList(list);
  std::swap(CheckedAt(items, a), CheckedAt(items, b));
  Changed({CollectionChange::Kind::kSwapped, list, a, b});
}

void CSTWDoc::ReplaceItem(int list, int item, std::string text) {
  CheckedAt(MutableList(list), item) = std::move(text);
  Changed({CollectionChange::Kind::kReplaced, list, item});
}

void CSTWDoc::RenameList(int list, std::string name) {
  CheckedAt(m_arrNames, list) = std::move(name);
  Changed({CollectionChange::Kind::kListRenamed, list});
}

void CSTWDoc::Changed(const CollectionChange& change) {
  std::erase_if(m_arrLocalOnly, [&](ItemPosition& position) { return !FollowItem(position, change); });
  SetModifiedFlag();
  if (m_pObserver) m_pObserver->OnCollectionChanged(change);
}

void CSTWDoc::MarkLocalOnly(int list, int item) {
  CheckIndex(item, List(list).size());
  if (!IsLocalOnly(list, item)) m_arrLocalOnly.push_back({list, item});
  SetModifiedFlag();
}

bool CSTWDoc::IsLocalOnly(int list, int item) const {
  return std::ranges::find(m_arrLocalOnly, ItemPosition{list, item}) != m_arrLocalOnly.end();
}

void CSTWDoc::SelectList(int list) {
  CheckIndex(list, m_arrLists.size());
  m_nCurrent = list;
}

}  // namespace stw
