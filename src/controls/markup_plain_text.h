#pragma once
// The text a mark-up item shows, without its tags: what a screen reader says.

#include <string>
#include <string_view>

namespace stw::markup {

// The shown words with the spaces between them; a line break or paragraph
// becomes "\n". Lines are never wrapped.
std::string PlainTextOfMarkup(std::string_view text);

}  // namespace stw::markup
