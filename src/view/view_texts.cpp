/*
 * Stateless helpers that turn a list kind, a paste outcome or an item's text into the words the
 * user reads; none depends on another.
 */
#include "view/view_texts.h"

#include "base/utf8.h"

namespace stw {
std::string NewListName(ClipKind kind, int number) {
  // A kind other than file or picture falls through to the text word.
  const char* word = kind == kFileList ? "Fichiers" : kind == kPictureList ? "Pictures" : "Texts";
  return std::string(word) + " N\u00B0:" + std::to_string(number);
}

std::string_view PasteNotice(PasteOutcome outcome) {
  switch (outcome) {
    case PasteOutcome::kNotWritten:
      return "Another program holds the clipboard: nothing was pasted.";
    case PasteOutcome::kNoTarget:
      return "The item is on the clipboard. There is no window to paste it into yet: use Ctrl+V there.";
    case PasteOutcome::kTargetNotInFront:
      return "The item is on the clipboard, but the window to paste into did not come to the front: use Ctrl+V "
             "there.";
    case PasteOutcome::kPictureNotTaken:
      return "The window pasted into did not take the picture, so the pictures after it were not pasted.";
    case PasteOutcome::kNothing:
    case PasteOutcome::kPasted:
      break;
  }
  // Outcomes with nothing to tell end here, so callers must take an empty view as no notice; the
  // other views point at string literals and never dangle.
  return {};
}

std::string ShownItemText(std::string_view item) {
  // The limit counts characters but the result is a size in bytes, so 300 two-byte characters give
  // 600, equal to the item's size, and pass whole.
  const std::size_t shown_size = CharacterPrefixSize(item, kShownItemLength);
  if (shown_size == item.size()) return std::string(item);
  std::string shown(item.substr(0, shown_size));
  // The tail comes on top of the limit: 301 ASCII letters become 304 characters, longer than the
  // item itself.
  shown += kShortenedTail;
  return shown;
}

}  // namespace stw
