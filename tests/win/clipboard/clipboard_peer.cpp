// A second process for the clipboard tests: holds the clipboard open, reads
// a format back byte for byte, or stands as a paste target.
//   clipboard_peer copy <text>                     copy text, as any program
//   clipboard_peer hold <text> <hold_ms> <event>   copy text, then hold the
//                                                  clipboard for hold_ms; the
//                                                  event is set once held
//   clipboard_peer dump <format> <file>            write the format's bytes
//   clipboard_peer target                          a window with an edit box

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/handles_win.h"

namespace {

using stw::ClipboardOpening;
using stw::GlobalLockGuard;
using stw::UniqueGlobal;
using stw::UniqueKernelHandle;

bool CopyText(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!block) return false;
  std::memcpy(GlobalLockGuard(block.get()).get(), text, size);
  ClipboardOpening opening(nullptr, 50);
  if (!opening.is_open() || !EmptyClipboard() || !SetClipboardData(CF_TEXT, block.get())) return false;
  block.release();  // the clipboard owns it now
  return true;
}

int Hold(const char* text, DWORD hold_ms, const char* event_name) {
  if (!CopyText(text)) return 2;
  // The notice of that copy reaches the viewer while we hold the clipboard.
  ClipboardOpening opening(nullptr, 50);
  if (!opening.is_open()) return 3;
  UniqueKernelHandle held(OpenEventA(EVENT_MODIFY_STATE, FALSE, event_name));
  if (held) SetEvent(held.get());
  Sleep(hold_ms);
  return 0;
}

int Dump(UINT format, const char* path) {
  ClipboardOpening opening(nullptr, 50);
  if (!opening.is_open()) return 3;
  HANDLE data = GetClipboardData(format);
  if (!data) return 2;
  GlobalLockGuard bytes(data);
  FILE* out = std::fopen(path, "wb");
  if (!out) return 3;
  std::fwrite(bytes.get(), 1, bytes.size(), out);
  return std::fclose(out) == 0 ? 0 : 3;
}

HWND g_edit = nullptr;

LRESULT CALLBACK TargetProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      g_edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 300,
                               200, hwnd, nullptr, nullptr, nullptr);
      return 0;
    case WM_SETFOCUS:
    case WM_ACTIVATE:
      SetFocus(g_edit);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

int Target() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = TargetProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "StwPasteTarget";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "StwPasteTarget", "Stashwick paste target", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                450, 0, 320, 240, nullptr, nullptr, wc.hInstance, nullptr);
  if (!window) return 2;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "copy" && argc == 3) return CopyText(argv[2]) ? 0 : 2;
  if (mode == "hold" && argc == 5) return Hold(argv[2], std::strtoul(argv[3], nullptr, 10), argv[4]);
  if (mode == "dump" && argc == 4) return Dump(std::strtoul(argv[2], nullptr, 10), argv[3]);
  if (mode == "target") return Target();
  std::fprintf(stderr, "usage: clipboard_peer copy|hold|dump|target ...\n");
  return 1;
}
