#pragma once
// The top-level window that stands in for the main frame in the view tests,
// 420 x 640 and shown, as the program's frame starts, and the program's
// message loop around the view.

#include <windows.h>

namespace stw {
class CSTWView;
}

namespace stw::test {

// With no procedure of its own the frame does what any window does.
HWND CreateTestFrame(const char* class_name, WNDPROC procedure = &DefWindowProcA);

// The view moved to fill the frame's client area, as the frame lays it out.
void FitViewToFrame(CSTWView& view, HWND frame);

// Runs the queued messages as the program's loop does, the view seeing them first.
void PumpThroughView(CSTWView& view);

// The command `id` sent to the view, as its menus and buttons send it.
void SendViewCommand(CSTWView& view, UINT id);

}  // namespace stw::test
