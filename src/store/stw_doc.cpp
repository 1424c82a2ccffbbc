#include "store/stw_doc.h"

#include <utility>

#include "framework/invalid_argument.h"
#include "store/collection_codec.h"
#include "store/collection_file.h"

namespace stw {

bool CSTWDoc::OnNewDocument() {
  if (!Document::OnNewDocument()) return false;
  m_arrLists.clear();
  m_arrKinds.clear();
  m_arrNames.clear();
  m_nCurrent = 0;
  AddTextList("Texts Clipboard");
  AddFileList("Files Clipboard");
  SetModifiedFlag(false);
  return true;
}

std::string CSTWDoc::Serialize() const { return CollectionCodec::Store(*this); }

void CSTWDoc::Deserialize(std::string_view image) { CollectionCodec::Load(image, *this); }

FileStatus CSTWDoc::ReadFromFile(const std::string& path) { return OpenCollectionFile(path, *this); }

FileStatus CSTWDoc::WriteToFile(const std::string& path) const { return SaveCollectionFile(*this, path); }

void CSTWDoc::AddTextList(const std::string& name) { AddList(kTextList, name); }

void CSTWDoc::AddFileList(const std::string& name) { AddList(kFileList, name); }

void CSTWDoc::AddList(ClipKind kind, const std::string& name) {
  m_arrLists.emplace_back();
  m_arrKinds.push_back(kind);
  m_arrNames.push_back(name);
  SetModifiedFlag();
}

const ClipList& CSTWDoc::List(int list) const { return CheckedAt(m_arrLists, list); }

ClipList& CSTWDoc::MutableList(int list) { return CheckedAt(m_arrLists, list); }

std::uint8_t CSTWDoc::Kind(int list) const { return CheckedAt(m_arrKinds, list); }

const std::string& CSTWDoc::Name(int list) const { return CheckedAt(m_arrNames, list); }

const std::string& CSTWDoc::Item(int list, int item) const { return CheckedAt(List(list), item); }

void CSTWDoc::InsertAtTop(int list, std::string item) {
  MutableList(list).push_front(std::move(item));
  SetModifiedFlag();
}

void CSTWDoc::Append(int list, std::string item) {
  MutableList(list).push_back(std::move(item));
  SetModifiedFlag();
}

void CSTWDoc::RemoveItem(int list, int item) {
  ClipList& items = MutableList(list);
  CheckIndex(item, items.size());
  items.erase(items.begin() + item);
  SetModifiedFlag();
}

void CSTWDoc::ClearList(int list) {
  MutableList(list).clear();
  SetModifiedFlag();
}

void CSTWDoc::ClearAllLists() {
  for (ClipList& items : m_arrLists) items.clear();
  SetModifiedFlag();
}

void CSTWDoc::SwapItems(int list, int a, int b) {
  ClipList& items = MutableList(list);
  std::swap(CheckedAt(items, a), CheckedAt(items, b));
  SetModifiedFlag();
}

void CSTWDoc::ReplaceItem(int list, int item, std::string text) {
  CheckedAt(MutableList(list), item) = std::move(text);
  SetModifiedFlag();
}

void CSTWDoc::RenameList(int list, std::string name) {
  CheckedAt(m_arrNames, list) = std::move(name);
  SetModifiedFlag();
}

void CSTWDoc::SelectList(int list) {
  CheckIndex(list, m_arrLists.size());
  m_nCurrent = list;
}

}  // namespace stw
