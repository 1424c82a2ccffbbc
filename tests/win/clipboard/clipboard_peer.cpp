// A second process for the clipboard tests: holds the clipboard open, reads
// a format back byte for byte, or stands as a paste target.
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

namespace {

bool CopyText(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return false;
  std::memcpy(GlobalLock(block), text, size);
  GlobalUnlock(block);
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  SetClipboardData(CF_TEXT, block);
  return CloseClipboard() != FALSE;
}

int Hold(const char* text, DWORD hold_ms, const char* event_name) {
  if (!CopyText(text)) return 2;
  // The notice of that copy reaches the viewer while we hold the clipboard.
  if (!OpenClipboard(nullptr)) return 3;
  HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, event_name);
  if (held) SetEvent(held);
  Sleep(hold_ms);
  CloseClipboard();
  if (held) CloseHandle(held);
  return 0;
}

int Dump(UINT format, const char* path) {
  for (int attempt = 0; !OpenClipboard(nullptr); ++attempt) {
    if (attempt == 50) return 3;
    Sleep(10);
  }
  int status = 2;
  if (HANDLE data = GetClipboardData(format)) {
    const void* bytes = GlobalLock(data);
    if (FILE* out = std::fopen(path, "wb")) {
      std::fwrite(bytes, 1, GlobalSize(data), out);
      std::fclose(out);
      status = 0;
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return status;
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
  if (mode == "hold" && argc == 5) return Hold(argv[2], std::strtoul(argv[3], nullptr, 10), argv[4]);
  if (mode == "dump" && argc == 4) return Dump(std::strtoul(argv[2], nullptr, 10), argv[3]);
  if (mode == "target") return Target();
  std::fprintf(stderr, "usage: clipboard_peer hold|dump|target ...\n");
  return 1;
}
