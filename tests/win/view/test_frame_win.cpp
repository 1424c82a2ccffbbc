/*
 * Builds a bare top-level window for the view tests, fits the view into its client area, and
 * drives the view with queued messages or directly sent commands.
 */
#include "test_frame_win.h"

#include "view/stw_view_win.h"

namespace stw::test {

HWND CreateTestFrame(const char* class_name, WNDPROC procedure) {
  WNDCLASSA frame_class{};
  frame_class.lpfnWndProc = procedure;
  frame_class.hInstance = GetModuleHandleA(nullptr);
  frame_class.lpszClassName = class_name;
  // Registering a name again fails harmlessly: the window is then made from the class already
  // there, with that class's first procedure.
  RegisterClassA(&frame_class);
  return CreateWindowExA(0, class_name, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420, 640, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void FitViewToFrame(CSTWView& view, HWND frame) {
  RECT client{};
  GetClientRect(frame, &client);
  MoveWindow(view.hwnd(), 0, 0, client.right, client.bottom, TRUE);
}

void PumpThroughView(CSTWView& view) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A message the view takes is not dispatched as well.
    if (view.PreTranslateMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void SendViewCommand(CSTWView& view, UINT id) { SendMessageA(view.hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

}  // namespace stw::test
