#pragma once
// Saving and opening a collection file streamed, so that a large collection
// never sits in memory a second time as a file image.

#include <string>

#include "store/file_io.h"
#include "store/stw_doc.h"

namespace stw {

// Writes through a flushed temporary that replaces `path` only when all was
// written, telling `before_replace` first. The modified mark is left to the caller.
FileStatus SaveCollectionFile(const CSTWDoc& doc, const std::string& path, const BeforeReplace& before_replace = {});

// Reads into a new collection and puts it in place of `doc`'s lists only
// when all of it was read; a damaged file throws ArchiveError and leaves
// `doc` as it was. An empty file changes nothing.
FileStatus OpenCollectionFile(const std::string& path, CSTWDoc& doc);

}  // namespace stw
