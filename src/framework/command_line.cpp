/*
 * Picks the first argument that is neither a switch nor empty; when none is left, the action stays
 * kFileNew.
 */
#include "framework/command_line.h"

namespace stw {

CommandLineInfo ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineInfo info;
  for (const std::string& arg : args) {
    if (arg.empty() || arg[0] == '/' || arg[0] == '-') continue;
    info.action = CommandLineInfo::Action::kFileOpen;
    info.file = arg;
    break;
  }
  return info;
}

}  // namespace stw
