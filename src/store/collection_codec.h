#pragma once
// The collection file (.swk): the image a CSTWDoc is saved as and opened from.

#include <string>
#include <string_view>

#include "store/byte_stream.h"
#include "store/stw_doc.h"

namespace stw {

class CollectionCodec {
 public:
  // The whole image: list count, kinds, names, then each list's items (all
  // but the picture lists), and after them the extension when the
  // collection has picture lists, formats or local-only items
  // (collection_extension.h).
  static std::string Store(const CSTWDoc& doc);
  static void Store(const CSTWDoc& doc, ByteSink& sink);

  // Reads an image into a new collection and puts it in place of the open
  // one only when all of it was read; on failure throws ArchiveError and the
  // document is as it was. An empty image reads nothing and changes nothing.
  //
  // A file that breaks the collection's invariants is repaired without
  // losing anything it holds: the three arrays are made as long as the
  // longest of them (missing lists empty, missing kinds text, missing names
  // the default name of their kind), a kind other than text or files becomes
  // text, and an empty default text list is put in front when list 0 is not
  // a text list, then an empty default file list at index 1 when list 1 is
  // not a file list. Picture lists take their places among the others
  // before that.
  static void Load(std::string_view image, CSTWDoc& doc);
  static void Load(ByteSource& image, CSTWDoc& doc);
};

}  // namespace stw
