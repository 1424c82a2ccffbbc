#include "clipboard/drop_files.h"

namespace stw {

std::string DropFilesBlock(std::string_view path_list) {
  // Zero-filled: the point, fNC and fWide (single-byte paths) are all 0.
  std::string block(kDropFilesHeaderSize, '\0');
  block[0] = static_cast<char>(kDropFilesHeaderSize);  // pFiles, little-endian
  block.append(path_list);
  return block;
}

}  // namespace stw
