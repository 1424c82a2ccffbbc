/*
 * Turns a registered open command and a link into one command line, by string work alone.
 * BuildOpenCommand separates the program from its options, drops everything from the placeholder
 * on, and uses QuoteArgument for both the program and the link.
 */
#include "controls/link_command.h"

namespace stw {

std::string QuoteArgument(std::string_view argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      // Held back until the next character shows whether they stand before a quotation mark.
      ++backslashes;
      continue;
    }
    // Backslashes count double only before a quotation mark.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes now stand before the closing mark; undoubled, the last would escape it.
  quoted.append(2 * backslashes, '\\');
  quoted += '"';
  return quoted;
}

std::optional<std::string> BuildOpenCommand(std::string_view association_command, std::string_view link,
                                            std::size_t capacity) {
  const std::size_t begin = association_command.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return std::nullopt;
  std::string_view command = association_command.substr(begin);

  std::string_view program;
  std::string_view rest;
  if (command.front() == '"') {
    const std::size_t close = command.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    program = command.substr(1, close - 1);
    rest = command.substr(close + 1);
  } else {
    const std::size_t end = command.find_first_of(" \t");
    program = command.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : command.substr(end);
  }
  if (program.empty()) return std::nullopt;

  // The quoted form is tried first, as cutting at the bare placeholder would leave its opening
  // mark behind.
  std::size_t cut = rest.find("\"%1\"");
  if (cut == std::string_view::npos) cut = rest.find("%1");
  rest = rest.substr(0, cut);

  // The program is quoted too: an unquoted path with spaces would let the
  // system try "C:\Program.exe" first.
  std::string line = QuoteArgument(program);
  line.append(rest);
  line += ' ';
  line += QuoteArgument(link);
  // The terminator counts: 519 characters fit a capacity of 520.
  if (line.size() + 1 > capacity) return std::nullopt;
  return line;
}

}  // namespace stw
