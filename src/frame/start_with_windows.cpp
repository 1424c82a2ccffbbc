#include "frame/start_with_windows.h"

#include <algorithm>

namespace stw {

std::string BackgroundCommand(std::string_view exe_path) {
  // WORKAROUND: GCC 12 at -O3 warns of an overlap in a chain of string
  // sums that has none; built piece by piece, the command draws none.
  std::string command = "\"";
  command.append(exe_path).append("\" ").append(kBackgroundSwitch);
  return command;
}

bool IsBackgroundStart(const std::vector<std::string>& args) {
  const std::string_view name = kBackgroundSwitch.substr(1);
  return std::ranges::any_of(args, [&](const std::string& arg) {
    return arg.size() == name.size() + 1 && (arg[0] == '/' || arg[0] == '-') &&
           std::ranges::equal(std::string_view(arg).substr(1), name, [](char a, char b) {
             return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
  });
}

}  // namespace stw
