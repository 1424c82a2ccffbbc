#include "peer_process_win.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "base/wide_text_win.h"

namespace stw::test {

std::string PeerPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string result = path;
  result.resize(result.find_last_of('\\') + 1);
  return result + "clipboard_peer.exe";
}

namespace {

// `command_line` is UTF-8; it reaches the process whole through the wide call.
bool Launch(const std::string& command_line, PROCESS_INFORMATION& process) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  std::wstring line = Widen(command_line);
  return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) !=
         FALSE;
}

}  // namespace

UniqueKernelHandle StartProcess(const std::string& command_line) {
  PROCESS_INFORMATION process{};
  if (!Launch(command_line, process)) return UniqueKernelHandle();
  UniqueKernelHandle thread(process.hThread);
  return UniqueKernelHandle(process.hProcess);
}

bool LaunchUnixProgram(const std::string& command_line) {
  PROCESS_INFORMATION process{};
  // It may outlive the test (xclip serves its selection until another
  // client takes it), so its output must not be the test's.
  if (!Launch("/bin/sh -c \"exec " + command_line + " </dev/null >/dev/null 2>&1\"", process)) return false;
  UniqueKernelHandle thread(process.hThread);
  UniqueKernelHandle handle(process.hProcess);
  return true;
}

int RunProcess(const std::string& command_line, DWORD timeout_ms) {
  UniqueKernelHandle process = StartProcess(command_line);
  if (!process || WaitForSingleObject(process.get(), timeout_ms) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  return static_cast<int>(code);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(Widen(path).c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace stw::test
