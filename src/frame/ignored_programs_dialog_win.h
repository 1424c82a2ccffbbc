#pragma once
// The small dialog that edits the ignored programs: one program file name
// a line (keepass.exe, mstsc.exe), with OK and Cancel.

#include <windows.h>

#include <string>
#include <vector>

namespace stw {

// Shows the dialog with `names`. True with `names` set to the edited list
// (see ParseProgramList); false, `names` untouched, on Cancel.
bool RunIgnoredProgramsDialog(HWND owner, std::vector<std::string>& names);

}  // namespace stw
