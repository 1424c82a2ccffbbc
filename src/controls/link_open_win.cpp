#include "controls/link_open_win.h"

#include <shellapi.h>

#include <optional>

#include "controls/link_command.h"
#include "controls/link_scan.h"
#include "framework/handles_win.h"
#include "framework/wide_text_win.h"

namespace stw {
namespace {

constexpr INT_PTR kShellSuccess = 33;

// The default value of a key as a string; nothing when the key or value is
// missing or not a string.
std::optional<std::string> ReadDefaultValue(HKEY root, const std::string& sub_key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, sub_key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return std::nullopt;
  UniqueRegKey key(opened);
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key.get(), nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  std::string value(size, '\0');
  if (RegQueryValueExA(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // A stored string need not carry its terminator; never read past it.
  value.resize(size);
  value.resize(value.find('\0') == std::string::npos ? value.size() : value.find('\0'));
  if (type == REG_EXPAND_SZ) {
    const DWORD needed = ExpandEnvironmentStringsA(value.c_str(), nullptr, 0);
    if (needed == 0) return std::nullopt;
    std::string expanded(needed, '\0');
    if (ExpandEnvironmentStringsA(value.c_str(), expanded.data(), needed) != needed) return std::nullopt;
    expanded.resize(needed - 1);
    return expanded;
  }
  return value;
}

bool StartProgram(const std::string& command_line, int show_command) {
  std::wstring wide_command_line = Widen(command_line);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show_command);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, wide_command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  UniqueKernelHandle process_handle(process.hProcess);
  UniqueKernelHandle thread_handle(process.hThread);
  return true;
}

}  // namespace

INT_PTR OpenLinkInDefaultProgram(const std::string& link, int show_command) {
  if (!HasLinkPrefix(link)) return SE_ERR_NOASSOC;
  const INT_PTR shell_result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", Widen(link).c_str(), nullptr, nullptr, show_command));
  if (shell_result > 32) return shell_result;

  const std::optional<std::string> html_class = ReadDefaultValue(HKEY_CLASSES_ROOT, ".htm");
  if (!html_class || html_class->empty()) return shell_result;
  const std::optional<std::string> command =
      ReadDefaultValue(HKEY_CLASSES_ROOT, *html_class + "\\shell\\open\\command");
  if (!command) return shell_result;
  std::optional<std::string> command_line = BuildOpenCommand(*command, link);
  if (!command_line) return shell_result;
  return StartProgram(*command_line, show_command) ? kShellSuccess : shell_result;
}

}  // namespace stw
