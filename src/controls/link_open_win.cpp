/*
 * Opens a link through the shell and, if that fails, starts the program registered for ".htm"
 * files itself. The fallback reads two registry keys, has BuildOpenCommand form the command line
 * and runs it. When any fallback step fails, the caller gets the shell's original error code.
 */
#include "controls/link_open_win.h"

#include <shellapi.h>

#include <optional>

#include "controls/link_command.h"
#include "controls/link_scan.h"
#include "framework/handles_win.h"
#include "framework/registry_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

// The lowest value that counts as success, used when the fallback has started the program and no
// shell result applies.
constexpr INT_PTR kShellSuccess = 33;

// The default value of a key as a string; nothing when the key or value is
// missing or not a string.
std::optional<std::string> ReadDefaultValue(HKEY root, const std::string& sub_key) {
  const UniqueRegKey key = OpenRegistryKey(root, sub_key, KEY_QUERY_VALUE);
  if (!key) return std::nullopt;
  return ReadRegistryExpandedString(key.get(), "");
}

bool StartProgram(const std::string& command_line, int show_command) {
  // A separate buffer, because CreateProcessW may write to the command line it is given.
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
  // Closing these handles does not end the started program.
  UniqueKernelHandle process_handle(process.hProcess);
  UniqueKernelHandle thread_handle(process.hThread);
  return true;
}

}  // namespace

INT_PTR OpenLinkInDefaultProgram(const std::string& link, int show_command) {
  // Checked before the shell is asked, since ShellExecuteW would also open files and programs.
  if (!HasLinkPrefix(link)) return SE_ERR_NOASSOC;
  const INT_PTR shell_result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", Widen(link).c_str(), nullptr, nullptr, show_command));
  if (shell_result > 32) return shell_result;

  // The extension's default value names a class, and that class holds the open command.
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
