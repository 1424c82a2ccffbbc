#pragma once
// What a collection holds beyond its lists of texts and files, which every
// reader of the format knows: its picture lists, the formats of its texts
// and its local-only marks. All of it follows the last list, where such a
// reader stops, as
//   8-byte magic | u32 version | section ...
// and each section as
//   4-byte tag | u64 length | content | u32 CRC-32C of tag, length and content
// so that a reader steps over a section it does not know, and over what a
// later version adds at the end of one it knows. An empty section tagged
// "END " comes last; bytes after it are ignored. A collection without any
// of it has no extension: its file ends with its last list, as ever.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/byte_stream.h"
#include "store/clip_list.h"
#include "store/collection_change.h"
#include "store/item_formats.h"

namespace stw {

class CSTWDoc;

// A picture list as read, with its place among all the lists.
struct PictureListRead {
  std::uint32_t index = 0;
  std::string name;
  ClipList items;
};

struct FormattedItem {
  ItemPosition position;
  ItemFormats formats;
};

// The extension as read, its positions as written: counted among all the
// lists, picture lists included.
struct CollectionExtension {
  std::vector<PictureListRead> picture_lists;
  std::vector<FormattedItem> formats;
  std::vector<ItemPosition> local_only;
};

// The bytes WriteExtension writes for `doc`; 0 when it has nothing to add.
std::size_t ExtensionSize(const CSTWDoc& doc);
void WriteExtension(const CSTWDoc& doc, ByteSink& sink);

// Reads what follows the last list. Bytes that do not start with the
// extension's magic are another writer's and are ignored, as any reader of
// the format ignores them. A damaged extension (cut short, a section whose
// checksum fails, a version whose sections cannot be found) fails the whole
// open with ArchiveError, as damage to the lists does: saving what could be
// read of it would lose the rest for good.
CollectionExtension ReadExtension(ByteSource& source);

}  // namespace stw
