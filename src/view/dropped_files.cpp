/*
 * Adds a drop to the list that is current at the call, reading its index once so that the kind
 * check and the appends concern the same list.
 */
#include "view/dropped_files.h"

namespace stw {

int AppendDroppedPaths(CSTWDoc& doc, const std::vector<std::string>& paths) {
  const int list = doc.Current();
  if (doc.Kind(list) != kFileList) return 0;
  for (const std::string& path : paths) doc.Append(list, path);
  return static_cast<int>(paths.size());
}

}  // namespace stw
