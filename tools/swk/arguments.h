#pragma once
// The tool's arguments without its own name, as UTF-8: on Windows read from
// the wide command line, so that a file name in any script arrives whole.

#include <string>
#include <vector>

namespace stw::swk {

std::vector<std::string> ToolArguments(int argc, char** argv);

}  // namespace stw::swk
