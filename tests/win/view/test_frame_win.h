#pragma once
// The top-level window that stands in for the main frame in the view tests,
// 420 x 640 and shown, as the program's frame starts.

#include <windows.h>

namespace stw::test {

HWND CreateTestFrame(const char* class_name, WNDPROC procedure);

}  // namespace stw::test
