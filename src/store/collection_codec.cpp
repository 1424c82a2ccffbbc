#include "store/collection_codec.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "store/archive_reader.h"
#include "store/archive_writer.h"
#include "store/collection_extension.h"

namespace stw {
namespace {

constexpr const char* kDefaultTextListName = "Texts Clipboard";
constexpr const char* kDefaultFileListName = "Files Clipboard";

// The three parallel arrays of a collection being read, and the positions
// of what the extension says of its items.
struct Lists {
  std::vector<ClipList> items;
  std::vector<std::uint8_t> kinds;
  std::vector<std::string> names;
  std::vector<ItemPosition> local_only;
  std::vector<FormattedItem> formats;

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
    const auto follow = [at](ItemPosition& position) {
      if (position.list >= static_cast<int>(at)) ++position.list;
    };
    for (ItemPosition& position : local_only) follow(position);
    for (FormattedItem& formatted : formats) follow(formatted.position);
  }

  bool HoldsItem(const ItemPosition& position) const {
    return position.list >= 0 && static_cast<std::size_t>(position.list) < items.size() && position.item >= 0 &&
           static_cast<std::size_t>(position.item) < items[static_cast<std::size_t>(position.list)].size();
  }
};

bool IsInLayout(std::uint8_t kind) { return kind != kPictureList; }

// The lists every reader of the format knows: all but the picture lists,
// which the extension carries.
std::size_t ImageSize(const CSTWDoc& doc) {
  std::size_t lists = 0;
  std::size_t size = 0;
  for (int i = 0; i < doc.ListCount(); ++i) {
    if (!IsInLayout(doc.Kind(i))) continue;
    ++lists;
    size += 1 + StringSize(doc.Name(i)) + CountSize(doc.List(i).size());
    for (const std::string& item : doc.List(i)) size += StringSize(item);
  }
  return 4 + 2 * CountSize(lists) + size;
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

// Positions that name no item of the collection read are dropped, and so
// are repeats; the rest are kept in list and item order (sorted, so that a
// file of millions of positions costs no more than sorting them). Formats
// stay only with texts, and only when there are any.
void KeepExistingItems(Lists& lists) {
  std::erase_if(lists.local_only, [&](const ItemPosition& position) { return !lists.HoldsItem(position); });
  std::erase_if(lists.formats, [&](const FormattedItem& formatted) {
    return !lists.HoldsItem(formatted.position) ||
           lists.kinds[static_cast<std::size_t>(formatted.position.list)] != kTextList || formatted.formats.empty();
  });
  const auto order = [](const ItemPosition& a, const ItemPosition& b) {
    return a.list != b.list ? a.list < b.list : a.item < b.item;
  };
  // The iterator forms: clang 14's ranges reject this subrange of libstdc++ 12.
  std::sort(lists.local_only.begin(), lists.local_only.end(), order);
  lists.local_only.erase(std::unique(lists.local_only.begin(), lists.local_only.end()), lists.local_only.end());
  // Of two formats for one item the first written stays.
  std::stable_sort(lists.formats.begin(), lists.formats.end(),
                   [&](const FormattedItem& a, const FormattedItem& b) { return order(a.position, b.position); });
  lists.formats.erase(
      std::unique(lists.formats.begin(), lists.formats.end(),
                  [](const FormattedItem& a, const FormattedItem& b) { return a.position == b.position; }),
      lists.formats.end());
}

// Makes the three arrays as long as the longest, filling the room ReadLists
// reserved, so no array is moved while it grows.
void MakeArraysWhole(Lists& lists) {
  const std::size_t count = std::max({lists.items.size(), lists.kinds.size(), lists.names.size()});
  lists.items.resize(count);
  lists.kinds.resize(count, kTextList);
  for (std::uint8_t& kind : lists.kinds) {
    if (kind != kTextList && kind != kFileList) kind = kTextList;
  }
  for (std::size_t i = lists.names.size(); i < count; ++i) {
    lists.names.emplace_back(lists.kinds[i] == kFileList ? kDefaultFileListName : kDefaultTextListName);
  }
}

// Puts each picture list back at the place it had among all the lists, in
// the order written; one whose place is beyond the lists before it, or
// already taken, comes right after them. One pass from the back, so that a
// file of many lists costs no more than moving each once.
void PlacePictureLists(Lists& lists, std::vector<PictureListRead> pictures) {
  if (pictures.empty()) return;
  const std::size_t layout = lists.items.size();
  std::vector<std::size_t> places(pictures.size());
  for (std::size_t j = 0; j < pictures.size(); ++j) {
    const std::size_t wanted = std::min<std::size_t>(pictures[j].index, layout + j);
    places[j] = j == 0 ? wanted : std::max(places[j - 1] + 1, wanted);
  }
  const std::size_t count = layout + pictures.size();
  lists.Reserve(count + kListsRepairMayPutInFront);
  lists.items.resize(count);
  lists.kinds.resize(count);
  lists.names.resize(count);
  std::size_t from = layout;
  std::size_t picture = pictures.size();
  // Once the first picture list is in place, the lists before it already are.
  for (std::size_t at = count; picture > 0 && at-- > 0;) {
    if (places[picture - 1] == at) {
      --picture;
      lists.items[at] = std::move(pictures[picture].items);
      lists.kinds[at] = kPictureList;
      lists.names[at] = std::move(pictures[picture].name);
    } else {
      --from;
      lists.items[at] = std::move(lists.items[from]);
      lists.kinds[at] = lists.kinds[from];
      lists.names[at] = std::move(lists.names[from]);
    }
  }
}

// An empty default text list in front when list 0 is no text list, then an
// empty default file list at 1 when list 1 is no file list.
void PutDefaultListsInFront(Lists& lists) {
  if (lists.kinds.empty() || lists.kinds[0] != kTextList) lists.Insert(0, kTextList, kDefaultTextListName);
  if (lists.kinds.size() < 2 || lists.kinds[1] != kFileList) lists.Insert(1, kFileList, kDefaultFileListName);
}

}  // namespace

std::string CollectionCodec::Store(const CSTWDoc& doc) {
  std::string image;
  image.reserve(ImageSize(doc) + ExtensionSize(doc));
  StringSink sink(image);
  Store(doc, sink);
  return image;
}

void CollectionCodec::Store(const CSTWDoc& doc, ByteSink& sink) {
  ArchiveWriter out(sink);
  std::string kinds;
  for (const std::uint8_t kind : doc.m_arrKinds) {
    if (IsInLayout(kind)) kinds.push_back(static_cast<char>(kind));
  }
  out.WriteInt32(static_cast<std::int32_t>(kinds.size()));
  out.WriteCount(kinds.size());
  out.WriteBytes(kinds);
  out.WriteCount(kinds.size());
  for (std::size_t i = 0; i < doc.m_arrNames.size(); ++i) {
    if (IsInLayout(doc.m_arrKinds[i])) out.WriteString(doc.m_arrNames[i]);
  }
  for (std::size_t i = 0; i < doc.m_arrLists.size(); ++i) {
    if (!IsInLayout(doc.m_arrKinds[i])) continue;
    out.WriteCount(doc.m_arrLists[i].size());
    for (const std::string& item : doc.m_arrLists[i]) out.WriteString(item);
  }
  out.Flush();
  WriteExtension(doc, sink);
}

void CollectionCodec::Load(std::string_view image, CSTWDoc& doc) {
  MemorySource source(image);
  Load(source, doc);
}

void CollectionCodec::Load(ByteSource& image, CSTWDoc& doc) {
  if (image.Remaining() == 0) return;
  ArchiveReader in(image);
  Lists read = ReadLists(in);
  CollectionExtension extension = ReadExtension(image);
  MakeArraysWhole(read);
  PlacePictureLists(read, std::move(extension.picture_lists));
  read.local_only = std::move(extension.local_only);
  read.formats = std::move(extension.formats);
  PutDefaultListsInFront(read);
  KeepExistingItems(read);
  doc.m_arrLists = std::move(read.items);
  doc.m_arrKinds = std::move(read.kinds);
  doc.m_arrNames = std::move(read.names);
  doc.m_arrLocalOnly = std::move(read.local_only);
  doc.m_mapFormats.clear();
  doc.m_nCurrent = 0;
  doc.NumberAsInFile();
  for (FormattedItem& formatted : read.formats) {
    const ItemPosition at = formatted.position;
    doc.m_mapFormats.emplace(doc.m_arrLists[static_cast<std::size_t>(at.list)].id(static_cast<std::size_t>(at.item)),
                             std::move(formatted.formats));
  }
}

}  // namespace stw
