#include "view/view_texts.h"

namespace stw {
std::string NewListName(ClipKind kind, int number) {
  std::string name = kind == kFileList ? "Fichiers N\xB0:" : "Texts N\xB0:";
  return name + std::to_string(number);
}

std::string ShownItemText(std::string_view item) {
  if (item.size() <= kShownItemLength) return std::string(item);
  std::string shown(item.substr(0, kShownItemLength));
  shown += kShortenedTail;
  return shown;
}

}  // namespace stw
