#pragma once
// The privacy marks of the copy on the system clipboard and the program that
// made it, gathered without reading any of the copy's data.

#include <windows.h>

#include <string>

#include "clipboard/clipboard_snapshot.h"
#include "clipboard/copy_privacy.h"

namespace stw {

// The marks of the copy on the clipboard. `clipboard_open`: we hold it open,
// so that the formats can be listed and the two DWORD marks read; when
// another program holds it, only the presence of the marks is known.
// `with_program`: the copying program is looked up too (it costs a look
// into another process, needed only while some program is ignored).
CopyMarks ReadCopyMarks(bool clipboard_open, bool with_program);

// The executable of the process that made the copy: the clipboard owner's,
// or the foreground window's when the copy has no owner. "" when unknown.
std::string ProgramOfCopy();

// The full path of the executable of the process that owns `window`; "" when unknown.
std::string ProgramOfWindow(HWND window);

// Sets `snapshot.privacy` from the marks and the ignored programs; true
// when the copy is private and nothing more of it may be read.
bool SkipPrivateCopy(ClipboardSnapshot& snapshot);

}  // namespace stw
