#pragma once
// What the command line asks for: a fresh document, or the file it names.
// Switches ("/dde", "-x", ...) are accepted and ignored; the first other
// argument is the file.

#include <string>
#include <vector>

namespace stw {

struct CommandLineInfo {
  enum class Action { kFileNew, kFileOpen };
  Action action = Action::kFileNew;
  std::string file;
};

// `args` without the program's own name.
CommandLineInfo ParseCommandLine(const std::vector<std::string>& args);

}  // namespace stw
