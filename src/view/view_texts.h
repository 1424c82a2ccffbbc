#pragma once
// The texts the clip window shows for the collection: names of new lists and
// item texts cut for display. (Tab labels are cut by the tab strip itself.)

#include <cstddef>
#include <string>
#include <string_view>

#include "clipboard/paste.h"
#include "store/stw_doc.h"

namespace stw {

// Longest item text shown whole; a longer one shows this many characters
// followed by kShortenedTail.
inline constexpr std::size_t kShownItemLength = 300;
inline constexpr std::string_view kShortenedTail = " ...";

// Told when the item being edited is deleted: the edit ends unstored.
inline constexpr char kEditedItemDeleted[] =
    "The item being edited was deleted, so the edit has ended and its text was not stored.";

// Told once when the clipboard watcher cannot start, followed by why.
inline constexpr char kCannotWatchClipboard[] = "Stashwick cannot watch the clipboard: ";

// How long the notice after a paste that did not reach its target shows.
inline constexpr unsigned kPasteNoticeMs = 6000;

// What the user is told after a paste: why it did not reach its target, or
// nothing when it did (or there was nothing to paste).
std::string_view PasteNotice(PasteOutcome outcome);

// "Texts N°:<number>", "Fichiers N°:<number>" or "Pictures N°:<number>".
std::string NewListName(ClipKind kind, int number);

// The item as the lists and the tooltip show it: whole up to 300
// characters, else its first 300 followed by " ...".
std::string ShownItemText(std::string_view item);

}  // namespace stw
