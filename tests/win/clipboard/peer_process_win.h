#pragma once
// Starting clipboard_peer.exe (beside the test) and other programs as real
// second processes.

#include <windows.h>

#include <string>

#include "framework/handles_win.h"

namespace stw::test {

// The full path of clipboard_peer.exe.
std::string PeerPath();

// Starts `command_line` (UTF-8); an empty handle when it could not be started.
UniqueKernelHandle StartProcess(const std::string& command_line);

// Starts a Unix program by its Unix path, without waiting for it, its
// standard streams on /dev/null.
// WORKAROUND: Wine starts a Unix program from CreateProcess but hands back no
// process handle that can be waited on, and gives it our own Unix streams
// whatever STARTUPINFO says.
bool LaunchUnixProgram(const std::string& command_line);

// Runs `command_line` to its end; its exit code, or -1.
int RunProcess(const std::string& command_line, DWORD timeout_ms = 10000);

// The whole content of a file, or "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace stw::test
