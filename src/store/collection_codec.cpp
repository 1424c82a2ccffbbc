#include "store/collection_codec.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "store/archive_reader.h"
#include "store/archive_writer.h"

namespace stw {
namespace {

constexpr const char* kDefaultTextListName = "Texts Clipboard";
constexpr const char* kDefaultFileListName = "Files Clipboard";

// The three parallel arrays of a collection being read.
struct Lists {
  std::vector<ClipList> items;
  std::vector<std::uint8_t> kinds;
  std::vector<std::string> names;
  std::vector<ItemPosition> local_only;

  // Room for `count` lists in each array at once: grown step by step, an
  // array of millions would be held up to three times over while it grows.
  void Reserve(std::size_t count) {
    items.reserve(count);
    kinds.reserve(count);
    names.reserve(count);
  }

  void Insert(std::size_t at, ClipKind kind, std::string name) {
    items.emplace(items.begin() + static_cast<std::ptrdiff_t>(at));
    kinds.insert(kinds.begin() + static_cast<std::ptrdiff_t>(at), kind);
    names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), std::move(name));
    for (ItemPosition& position : local_only) {
      if (position.list >= static_cast<int>(at)) ++position.list;
    }
  }
};

// After the last list, where readers of the format stop, a collection
// with local-only items adds them: the tag, their count, and each one's
// list and item as two 32-bit numbers. A collection without them ends
// with its last list, byte for byte as before.
constexpr std::string_view kLocalOnlyTag = "Stashwick:local-only";
constexpr std::size_t kPositionBytes = 8;

std::size_t LocalOnlySize(const std::vector<ItemPosition>& local_only) {
  return local_only.empty() ? 0 : kLocalOnlyTag.size() + CountSize(local_only.size()) + local_only.size() * kPositionBytes;
}

std::size_t ImageSize(const std::vector<ClipList>& lists, const std::vector<std::uint8_t>& kinds,
                      const std::vector<std::string>& names) {
  std::size_t size = 4 + CountSize(kinds.size()) + kinds.size() + CountSize(names.size());
  for (const std::string& name : names) size += StringSize(name);
  for (const ClipList& items : lists) {
    size += CountSize(items.size());
    for (const std::string& item : items) size += StringSize(item);
  }
  return size;
}

// The least each element takes in the image: a kind is one byte, a string
// at least its 1-byte length, a list at least its 2-byte item count.
constexpr std::size_t kKindBytes = 1;
constexpr std::size_t kMinStringBytes = 1;
constexpr std::size_t kMinCountBytes = 2;

// The default text and file lists RepairInvariants may insert at 0 and 1.
constexpr std::size_t kListsRepairMayPutInFront = 2;

// Every count is believed only as far as the rest of the image can hold its
// elements and, after them, the least of what the counts already read still
// announce (the lists come last), so that a damaged file fails before
// anything is reserved or read for it.
Lists ReadLists(ArchiveReader& in) {
  Lists read;
  const std::int32_t list_count = in.ReadInt32();
  const std::uint32_t lists = list_count > 0 ? static_cast<std::uint32_t>(list_count) : 0;
  in.RequireRoomFor(lists, kMinCountBytes, 2 * kMinCountBytes);
  const std::uint64_t lists_bytes = std::uint64_t{lists} * kMinCountBytes;

  const std::uint32_t kind_count = in.ReadCount();
  in.RequireRoomFor(kind_count, kKindBytes, kMinCountBytes + lists_bytes);
  const std::string kinds = in.ReadBytes(kind_count);

  const std::uint32_t name_count = in.ReadCount();
  in.RequireRoomFor(name_count, kMinStringBytes, lists_bytes);
  // As long as the repair makes the arrays, so that it allocates nothing.
  read.Reserve(std::size_t{std::max({lists, kind_count, name_count})} + kListsRepairMayPutInFront);
  read.kinds.assign(kinds.begin(), kinds.end());
  for (std::uint32_t i = 0; i < name_count; ++i) read.names.push_back(in.ReadString());

  for (std::uint32_t i = 0; i < lists; ++i) {
    ClipList& items = read.items.emplace_back();
    const std::uint32_t item_count = in.ReadCount();
    in.RequireRoomFor(item_count, kMinStringBytes, std::uint64_t{lists - 1 - i} * kMinCountBytes);
    items.reserve(item_count);
    for (std::uint32_t k = 0; k < item_count; ++k) items.push_back(in.ReadString());
  }
  return read;
}

// Bytes after the last list that are not ours, or ours but cut short, are
// ignored as any reader of the format ignores them.
std::vector<ItemPosition> ReadLocalOnly(ByteSource& image, ArchiveReader& in) {
  std::vector<ItemPosition> read;
  if (image.Remaining() < kLocalOnlyTag.size() || in.ReadBytes(kLocalOnlyTag.size()) != kLocalOnlyTag) return read;
  try {
    const std::uint32_t count = in.ReadCount();
    in.RequireRoomFor(count, kPositionBytes);
    read.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const int list = in.ReadInt32();
      read.push_back({list, in.ReadInt32()});
    }
  } catch (const ArchiveError&) {
    read.clear();
  }
  return read;
}

// Positions that name no item of the collection read are dropped, and so
// are repeats; the rest are kept in list and item order (sorted, so that a
// file of millions of positions costs no more than sorting them).
void KeepExistingItems(Lists& lists) {
  std::erase_if(lists.local_only, [&](const ItemPosition& position) {
    return position.list < 0 || static_cast<std::size_t>(position.list) >= lists.items.size() || position.item < 0 ||
           static_cast<std::size_t>(position.item) >= lists.items[static_cast<std::size_t>(position.list)].size();
  });
  const auto order = [](const ItemPosition& a, const ItemPosition& b) {
    return a.list != b.list ? a.list < b.list : a.item < b.item;
  };
  // The iterator forms: clang 14's ranges reject this subrange of libstdc++ 12.
  std::sort(lists.local_only.begin(), lists.local_only.end(), order);
  lists.local_only.erase(std::unique(lists.local_only.begin(), lists.local_only.end()), lists.local_only.end());
}

// Fills the room ReadLists reserved, so no array is moved while it grows.
void RepairInvariants(Lists& lists) {
  const std::size_t count = std::max({lists.items.size(), lists.kinds.size(), lists.names.size()});
  lists.items.resize(count);
  lists.kinds.resize(count, kTextList);
  for (std::uint8_t& kind : lists.kinds) {
    if (kind != kTextList && kind != kFileList) kind = kTextList;
  }
  for (std::size_t i = lists.names.size(); i < count; ++i) {
    lists.names.emplace_back(lists.kinds[i] == kFileList ? kDefaultFileListName : kDefaultTextListName);
  }
  if (lists.kinds.empty() || lists.kinds[0] != kTextList) lists.Insert(0, kTextList, kDefaultTextListName);
  if (lists.kinds.size() < 2 || lists.kinds[1] != kFileList) lists.Insert(1, kFileList, kDefaultFileListName);
}

}  // namespace

std::string CollectionCodec::Store(const CSTWDoc& doc) {
  std::string image;
  image.reserve(ImageSize(doc.m_arrLists, doc.m_arrKinds, doc.m_arrNames) + LocalOnlySize(doc.m_arrLocalOnly));
  StringSink sink(image);
  Store(doc, sink);
  return image;
}

void CollectionCodec::Store(const CSTWDoc& doc, ByteSink& sink) {
  ArchiveWriter out(sink);
  out.WriteInt32(static_cast<std::int32_t>(doc.m_arrLists.size()));
  out.WriteCount(doc.m_arrKinds.size());
  out.WriteBytes(std::string_view(reinterpret_cast<const char*>(doc.m_arrKinds.data()), doc.m_arrKinds.size()));
  out.WriteCount(doc.m_arrNames.size());
  for (const std::string& name : doc.m_arrNames) out.WriteString(name);
  for (const ClipList& items : doc.m_arrLists) {
    out.WriteCount(items.size());
    for (const std::string& item : items) out.WriteString(item);
  }
  if (!doc.m_arrLocalOnly.empty()) {
    out.WriteBytes(kLocalOnlyTag);
    out.WriteCount(doc.m_arrLocalOnly.size());
    for (const ItemPosition& position : doc.m_arrLocalOnly) {
      out.WriteInt32(position.list);
      out.WriteInt32(position.item);
    }
  }
  out.Flush();
}

void CollectionCodec::Load(std::string_view image, CSTWDoc& doc) {
  MemorySource source(image);
  Load(source, doc);
}

void CollectionCodec::Load(ByteSource& image, CSTWDoc& doc) {
  if (image.Remaining() == 0) return;
  ArchiveReader in(image);
  Lists read = ReadLists(in);
  read.local_only = ReadLocalOnly(image, in);
  RepairInvariants(read);
  KeepExistingItems(read);
  doc.m_arrLists = std::move(read.items);
  doc.m_arrKinds = std::move(read.kinds);
  doc.m_arrNames = std::move(read.names);
  doc.m_arrLocalOnly = std::move(read.local_only);
  doc.m_nCurrent = 0;
  doc.NumberAsInFile();
}

}  // namespace stw
