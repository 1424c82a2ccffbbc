#pragma once
// Starting Stashwick at log-on: the command the Run key holds, and the
// switch that command passes.

#include <string>
#include <string_view>
#include <vector>

namespace stw {

// The switch of a start at log-on: the window hidden, the icon shown.
inline constexpr std::string_view kBackgroundSwitch = "/background";

// `"<exe_path>" /background`: quoted, so that a path with blanks stays one.
std::string BackgroundCommand(std::string_view exe_path);

// Whether the arguments (without the program's own name) ask for a start
// at log-on; "/background" and "-background", in any case.
bool IsBackgroundStart(const std::vector<std::string>& args);

}  // namespace stw
