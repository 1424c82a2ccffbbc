#pragma once
// The top-level window that stands in for the main frame in the view tests,
// 420 x 640 and shown, as the program's frame starts.

#include <windows.h>

namespace stw::test {

// With no procedure of its own the frame does what any window does.
HWND CreateTestFrame(const char* class_name, WNDPROC procedure = &DefWindowProcA);

}  // namespace stw::test
