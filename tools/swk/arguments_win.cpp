/*
 * Ignores what main received and returns the result of CommandLineArguments instead.
 */
#include "arguments.h"

#include "base/wide_text_win.h"

namespace stw::swk {

std::vector<std::string> ToolArguments(int, char**) { return CommandLineArguments(); }

}  // namespace stw::swk
