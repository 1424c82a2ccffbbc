/*
 * Joins the collection codec to the streamed file calls: a save gives it a sink over a temporary
 * file, an open a source over the file.
 */
#include "store/collection_file.h"

#include "store/collection_codec.h"

namespace stw {

FileStatus SaveCollectionFile(const CSTWDoc& doc, const std::string& path, const BeforeReplace& before_replace) {
  return WriteFileAtomicallyStreamed(
      path, [&doc](ByteSink& sink) { CollectionCodec::Store(doc, sink); }, before_replace);
}

FileStatus OpenCollectionFile(const std::string& path, CSTWDoc& doc) {
  return ReadFileStreamed(path, [&doc](ByteSource& source) { CollectionCodec::Load(source, doc); });
}

}  // namespace stw
