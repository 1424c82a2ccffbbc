#pragma once
// The texts the clip window shows for the collection: names of new lists,
// item texts cut for display, tab labels cut to what the strip takes.

#include <cstddef>
#include <string>
#include <string_view>

#include "store/stw_doc.h"

namespace stw {

// Longest item text shown whole; a longer one shows this many characters
// followed by kShortenedTail.
inline constexpr std::size_t kShownItemLength = 300;
inline constexpr std::string_view kShortenedTail = " ...";

// Longest tab label the strip takes.
inline constexpr std::size_t kTabLabelLength = 29;

// "Texts N°:<number>" or "Fichiers N°:<number>".
std::string NewListName(ClipKind kind, int number);

// The item as the lists and the tooltip show it: whole up to 300
// characters, else its first 300 followed by " ...".
std::string ShownItemText(std::string_view item);

// The list's name as its tab shows it: whole when the strip takes it, else
// cut to fit with "..." at its end, so that every list keeps its tab.
std::string ShownTabLabel(std::string_view name);

}  // namespace stw
