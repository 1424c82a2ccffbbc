/*
 * Copies the arguments after the program name; argc of zero gives an empty vector.
 */
#include "arguments.h"

namespace stw::swk {

std::vector<std::string> ToolArguments(int argc, char** argv) { return {argv + (argc > 0 ? 1 : 0), argv + argc}; }

}  // namespace stw::swk
