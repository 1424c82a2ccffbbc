#include "clipboard/drop_files.h"

#include <optional>

#include "base/utf8.h"
#include "store/ansi_code_page.h"

namespace stw {
namespace {

constexpr std::size_t kWideFlagOffset = 16;

}  // namespace

std::string DropFilesBlock(std::string_view path_list) {
  // Zero-filled: the point and fNC are 0, and so is fWide until set.
  std::string block(kDropFilesHeaderSize, '\0');
  block[0] = static_cast<char>(kDropFilesHeaderSize);  // pFiles, little-endian
  if (const std::optional<std::string> ansi = Utf8ToAnsi(path_list)) return block.append(*ansi);
  block[kWideFlagOffset] = 1;
  for (char16_t unit : Utf8ToUtf16(path_list)) {
    block.push_back(static_cast<char>(unit & 0xFF));
    block.push_back(static_cast<char>(unit >> 8));
  }
  return block;
}

}  // namespace stw
