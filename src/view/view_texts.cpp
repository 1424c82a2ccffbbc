#include "view/view_texts.h"

#include "framework/utf8.h"

namespace stw {
namespace {

constexpr std::string_view kTabEllipsis = "...";

}  // namespace

std::string NewListName(ClipKind kind, int number) {
  std::string name = kind == kFileList ? "Fichiers N\u00B0:" : "Texts N\u00B0:";
  return name + std::to_string(number);
}

std::string ShownItemText(std::string_view item) {
  const std::size_t shown_size = CharacterPrefixSize(item, kShownItemLength);
  if (shown_size == item.size()) return std::string(item);
  std::string shown(item.substr(0, shown_size));
  shown += kShortenedTail;
  return shown;
}

std::string ShownTabLabel(std::string_view name) {
  if (CharacterPrefixSize(name, kTabLabelLength) == name.size()) return std::string(name);
  std::string shown(name.substr(0, CharacterPrefixSize(name, kTabLabelLength - kTabEllipsis.size())));
  shown += kTabEllipsis;
  return shown;
}

}  // namespace stw
