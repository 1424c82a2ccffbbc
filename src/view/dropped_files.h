#pragma once
// Files dropped on the clip window go to the end of the current list when
// it is a file list; a text list takes none of them.

#include <string>
#include <vector>

#include "store/stw_doc.h"

namespace stw {

// Appends every path, in the drop's order and duplicates included; returns
// how many were added.
int AppendDroppedPaths(CSTWDoc& doc, const std::vector<std::string>& paths);

}  // namespace stw
