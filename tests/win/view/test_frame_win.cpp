#include "test_frame_win.h"

namespace stw::test {

HWND CreateTestFrame(const char* class_name, WNDPROC procedure) {
  WNDCLASSA frame_class{};
  frame_class.lpfnWndProc = procedure;
  frame_class.hInstance = GetModuleHandleA(nullptr);
  frame_class.lpszClassName = class_name;
  RegisterClassA(&frame_class);
  return CreateWindowExA(0, class_name, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420, 640, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

}  // namespace stw::test
