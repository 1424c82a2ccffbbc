#pragma once
// The command line that opens a link through the program associated with
// HTML files, built so that no command interpreter is involved and the link
// reaches that program as exactly one argument.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace stw {

// The command line buffer of the fallback, terminator included.
inline constexpr std::size_t kOpenCommandCapacity = 520;

// Quotes one argument by the rules programs use to split their command line
// (backslashes before a quotation mark doubled, the mark escaped).
std::string QuoteArgument(std::string_view argument);

// From the association's command (a program, options, a "%1" placeholder):
// the program quoted, the command cut at its first "\"%1\"" or else "%1",
// then a space and the quoted link. Nothing when the command names no
// program or the result would not fit `capacity` characters with the
// terminator: a cut link could open another address.
std::optional<std::string> BuildOpenCommand(std::string_view association_command, std::string_view link,
                                            std::size_t capacity = kOpenCommandCapacity);

}  // namespace stw
