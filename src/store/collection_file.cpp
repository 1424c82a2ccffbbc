/*
 * Hands the collection codec to the streaming file functions as a callback; an exception from the
 * codec passes through to the caller.
 */
#include "store/collection_file.h"

#include "store/collection_codec.h"

namespace stw {

FileStatus SaveCollectionFile(const CSTWDoc& doc, const std::string& path) {
  return WriteFileAtomicallyStreamed(path, [&doc](ByteSink& sink) { CollectionCodec::Store(doc, sink); });
}

FileStatus OpenCollectionFile(const std::string& path, CSTWDoc& doc) {
  return ReadFileStreamed(path, [&doc](ByteSource& source) { CollectionCodec::Load(source, doc); });
}

}  // namespace stw
