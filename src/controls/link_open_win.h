#pragma once
// Opening a link in the user's default program.

#include <windows.h>

#include <string>

namespace stw {

// The shell's "open" first; when the shell refuses, the program of the
// ".htm" association, started directly (no command interpreter) with the
// link quoted as its one argument. Only "http://" and "mailto:" links are
// opened. The result is the shell's: above 32 on success.
INT_PTR OpenLinkInDefaultProgram(const std::string& link, int show_command);

}  // namespace stw
