// A second process for the clipboard tests: holds the clipboard open, reads
// a format back byte for byte, or stands as a paste target.
//   clipboard_peer copy <text>                     copy text, as any program
//   clipboard_peer hold <text> <hold_ms> <event>   copy text, then hold the
//                                                  clipboard for hold_ms; the
//                                                  event is set once held
//   clipboard_peer dump <format> <file>            write the format's bytes
//   clipboard_peer copy-unicode <text>             copy text as CF_UNICODETEXT alone
//   clipboard_peer copy-formatted <text> [<format name> <file>]...
//                                                  copy text as CF_UNICODETEXT with
//                                                  registered formats beside it, each
//                                                  holding a file's bytes
//   clipboard_peer copy-files <path>...            copy files as a wide DROPFILES
//   clipboard_peer copy-picture <format> <file>    copy a file's bytes alone as the
//                                                  format (a number, or a name to
//                                                  register: "PNG")
//   clipboard_peer picture-target <folder>         a window that, at each Ctrl+V,
//                                                  writes the clipboard's CF_DIB and
//                                                  "PNG" to <folder>\paste-<n>.dib and
//                                                  .png, n from 1; a form it lacks
//                                                  gives an empty file
//   clipboard_peer files <file>                    write the clipboard's paths,
//                                                  UTF-8, one a line
//   clipboard_peer target                          a window with an edit box
//   clipboard_peer burst <count> <ms> <prefix>     copy <prefix>warm-up, then <prefix>0,
//                                                  <prefix>1, ... one every <ms> milliseconds
//   clipboard_peer swallow <event>                 join the clipboard-viewer chain and
//                                                  pass no notice on; the event is set
//                                                  once joined; ends on WM_CLOSE
//   clipboard_peer hang <event> <hang_ms>          offer CF_TEXT to be rendered on
//                                                  request, then hang hang_ms when asked;
//                                                  the event is set, and "asked" printed,
//                                                  as it is asked
//   clipboard_peer copy-owned <text> [<format> <dword>|present]...
//                                                  copy text as the process's window,
//                                                  rendered only when a reader asks,
//                                                  with registered formats beside it
//                                                  (a DWORD, or 4 bytes of any
//                                                  content); the window stays until
//                                                  the clipboard changes again or 5 s
//                                                  pass; the exit code is 10 plus the
//                                                  number of times the text was asked for
// Arguments are read from the wide command line, as UTF-8.

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/dropped_paths_win.h"
#include "framework/handles_win.h"
#include "base/wide_text_win.h"

namespace {

using stw::ClipboardOpening;
using stw::GlobalLockGuard;
using stw::UniqueGlobal;
using stw::UniqueKernelHandle;

bool PutBlock(UINT format, const void* data, std::size_t size) {
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!block) return false;
  std::memcpy(GlobalLockGuard(block.get()).get(), data, size);
  if (!SetClipboardData(format, block.get())) return false;
  block.release();  // the clipboard owns it now
  return true;
}

bool Place(UINT format, const void* data, std::size_t size) {
  ClipboardOpening opening(nullptr, 50);
  return opening.is_open() && EmptyClipboard() && PutBlock(format, data, size);
}

bool CopyText(const char* text) { return Place(CF_TEXT, text, std::strlen(text) + 1); }

std::string FileBytes(const std::string& path) {
  std::string bytes;
  FILE* in = _wfopen(stw::Widen(path).c_str(), L"rb");
  if (!in) return bytes;
  char chunk[65536];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.append(chunk, got);
  std::fclose(in);
  return bytes;
}

// The forms first and the text last, as programs place them: richest first.
int CopyFormatted(const std::string& text, const std::vector<std::string>& forms) {
  const std::wstring wide = stw::Widen(text);
  ClipboardOpening opening(nullptr, 50);
  if (!opening.is_open() || !EmptyClipboard()) return 2;
  for (std::size_t i = 0; i + 1 < forms.size(); i += 2) {
    const std::string bytes = FileBytes(forms[i + 1]);
    if (!PutBlock(RegisterClipboardFormatA(forms[i].c_str()), bytes.data(), bytes.size())) return 2;
  }
  return PutBlock(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)) ? 0 : 2;
}

int CopyFiles(const std::vector<std::string>& paths) {
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::wstring list;
  for (const std::string& path : paths) list += stw::Widen(path) + L'\0';
  list += L'\0';
  std::string block(reinterpret_cast<const char*>(&header), sizeof header);
  block.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(wchar_t));
  return Place(CF_HDROP, block.data(), block.size()) ? 0 : 2;
}

UINT FormatNamed(const std::string& name) {
  char* end = nullptr;
  const unsigned long number = std::strtoul(name.c_str(), &end, 10);
  return end && *end == '\0' && !name.empty() ? static_cast<UINT>(number) : RegisterClipboardFormatA(name.c_str());
}

int CopyPicture(const std::string& format, const std::string& path) {
  const std::string bytes = FileBytes(path);
  return !bytes.empty() && Place(FormatNamed(format), bytes.data(), bytes.size()) ? 0 : 2;
}

int Files(const std::string& path) {
  ClipboardOpening opening(nullptr, 50);
  if (!opening.is_open()) return 3;
  HDROP drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
  if (!drop) return 2;
  FILE* out = _wfopen(stw::Widen(path).c_str(), L"wb");
  if (!out) return 3;
  for (const std::string& file : stw::DroppedPaths(drop)) std::fprintf(out, "%s\n", file.c_str());
  return std::fclose(out) == 0 ? 0 : 3;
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

// Copies at fixed times from the start, so a slow copy does not push the
// later ones back.
int Burst(int count, DWORD interval_ms, const std::string& prefix) {
  // WORKAROUND: under Wine a process's first copy can keep the clipboard
  // open, while the X11 bridge takes it over, for longer than a reader
  // waits, so the burst proper starts after a copy of its own.
  if (!CopyText((prefix + "warm-up").c_str())) return 2;
  Sleep(300);
  const DWORD start = GetTickCount();
  for (int i = 0; i < count; ++i) {
    const DWORD due = static_cast<DWORD>(i) * interval_ms;
    const DWORD now = GetTickCount() - start;
    if (due > now) Sleep(due - now);
    if (!CopyText((prefix + std::to_string(i)).c_str())) return 2;
  }
  return 0;
}

// A window of class `class_name` (registered here) with procedure `proc`.
HWND MakeWindow(const char* class_name, WNDPROC proc, DWORD style, RECT place) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = class_name;
  RegisterClassA(&wc);
  return CreateWindowExA(0, class_name, class_name, style, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, nullptr, nullptr, wc.hInstance, nullptr);
}

int MessageLoop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

// What every window of the peer does with a message it does not handle:
// its closing ends the program.
LRESULT OtherMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_DESTROY) return DefWindowProcA(hwnd, message, wparam, lparam);
  PostQuitMessage(0);
  return 0;
}

std::string g_owned_text;
int g_renders = 0;

// Renders the text when a reader asks for it, and counts the asks.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_RENDERFORMAT && wparam == CF_TEXT) {
    ++g_renders;
    PutBlock(CF_TEXT, g_owned_text.c_str(), g_owned_text.size() + 1);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// Owned by a window of ours, as copies from real programs are: readers
// tell which program made the copy by its owner. The text is rendered on
// demand, so that a reader that never reads it is seen never to.
int CopyOwned(const std::string& text, const std::vector<std::string>& marks) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "StwPeerOwner";
  RegisterClassA(&wc);
  HWND owner = CreateWindowExA(0, "StwPeerOwner", "copy owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               wc.hInstance, nullptr);
  if (!owner) return 2;
  g_owned_text = text;
  {
    ClipboardOpening opening(owner, 50);
    if (!opening.is_open() || !EmptyClipboard()) return 2;
    SetClipboardData(CF_TEXT, nullptr);
    for (std::size_t i = 0; i + 1 < marks.size(); i += 2) {
      const DWORD value = marks[i + 1] == "present" ? 0x5A5A5A5A : std::strtoul(marks[i + 1].c_str(), nullptr, 10);
      if (!PutBlock(RegisterClipboardFormatA(marks[i].c_str()), &value, sizeof value)) return 2;
    }
  }
  const DWORD copied = GetClipboardSequenceNumber();
  const DWORD start = GetTickCount();
  while (GetClipboardSequenceNumber() == copied && GetTickCount() - start < 5000) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(10);
  }
  DestroyWindow(owner);
  return 10 + g_renders;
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
    default:
      return OtherMessage(hwnd, message, wparam, lparam);
  }
}

int Target() {
  if (!MakeWindow("StwPasteTarget", TargetProc, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {450, 0, 770, 240})) return 2;
  return MessageLoop();
}

std::string g_paste_folder;
int g_pastes = 0;

bool WriteFile(const std::string& path, const std::string& bytes) {
  FILE* out = _wfopen(stw::Widen(path).c_str(), L"wb");
  if (!out) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  return std::fclose(out) == 0;
}

// The bytes of `format` on the open clipboard; "" when it has none.
std::string ClipboardBytes(UINT format) {
  HANDLE data = GetClipboardData(format);
  if (!data) return {};
  GlobalLockGuard lock(data);
  return lock.get() ? std::string(static_cast<const char*>(lock.get()), lock.size()) : std::string();
}

// Reads both forms in one opening, as a program that pastes a picture does;
// the files are written once the clipboard is closed again.
void PastePicture(HWND hwnd) {
  std::string dib, png;
  {
    ClipboardOpening opening(hwnd, 50);
    if (!opening.is_open()) return;
    dib = ClipboardBytes(CF_DIB);
    png = ClipboardBytes(RegisterClipboardFormatA("PNG"));
  }
  const std::string stem = g_paste_folder + "\\paste-" + std::to_string(++g_pastes);
  // The PNG last: a test that waits for it finds the DIB there already.
  WriteFile(stem + ".dib", dib);
  WriteFile(stem + ".png", png);
}

LRESULT CALLBACK PictureTargetProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      SetFocus(hwnd);
      return 0;
    case WM_KEYDOWN:
      if (wparam == 'V' && GetKeyState(VK_CONTROL) < 0) PastePicture(hwnd);
      return 0;
    default:
      return OtherMessage(hwnd, message, wparam, lparam);
  }
}

int PictureTarget(const std::string& folder) {
  g_paste_folder = folder;
  if (!MakeWindow("StwPictureTarget", PictureTargetProc, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {450, 0, 770, 240})) {
    return 2;
  }
  return MessageLoop();
}

// A viewer that passes no notice on, as a faulty member of the
// chain does: the members after it hear of nothing.
LRESULT CALLBACK SwallowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DRAWCLIPBOARD:
    case WM_CHANGECBCHAIN:
      return 0;
    default:
      return OtherMessage(hwnd, message, wparam, lparam);
  }
}

int Swallow(const char* event_name) {
  HWND window = MakeWindow("StwSwallowingViewer", SwallowProc, WS_POPUP, {0, 0, 10, 10});
  if (!window) return 2;
  SetClipboardViewer(window);  // the next viewer is never told anything
  UniqueKernelHandle joined(OpenEventA(EVENT_MODIFY_STATE, FALSE, event_name));
  if (joined) SetEvent(joined.get());
  return MessageLoop();
}

const char* g_asked_event = nullptr;
DWORD g_hang_ms = 0;

// Asked for the text it promised, it tells the test and hangs, as a program
// that stopped answering does.
LRESULT CALLBACK HangProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_RENDERFORMAT: {
      UniqueKernelHandle asked(OpenEventA(EVENT_MODIFY_STATE, FALSE, g_asked_event));
      if (asked) SetEvent(asked.get());
      // For a test outside Windows, which has no event to wait on.
      std::puts("asked");
      std::fflush(stdout);
      Sleep(g_hang_ms);
      return 0;
    }
    case WM_RENDERALLFORMATS:
    case WM_DESTROYCLIPBOARD:
      return 0;
    default:
      return OtherMessage(hwnd, message, wparam, lparam);
  }
}

int Hang(const char* event_name, DWORD hang_ms) {
  g_asked_event = event_name;
  g_hang_ms = hang_ms;
  HWND window = MakeWindow("StwHangingOwner", HangProc, WS_POPUP, {0, 0, 10, 10});
  if (!window) return 2;
  {
    ClipboardOpening opening(window, 50);
    if (!opening.is_open() || !EmptyClipboard()) return 3;
    SetClipboardData(CF_TEXT, nullptr);  // rendered when asked
  }
  return MessageLoop();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "copy" && argc == 3) return CopyText(argv[2]) ? 0 : 2;
  if (mode == "hold" && argc == 5) return Hold(argv[2], std::strtoul(argv[3], nullptr, 10), argv[4]);
  if (mode == "dump" && argc == 4) return Dump(std::strtoul(argv[2], nullptr, 10), argv[3]);
  const std::vector<std::string> args = stw::CommandLineArguments();
  if (mode == "copy-unicode" && args.size() == 2) return CopyFormatted(args[1], {});
  if (mode == "copy-formatted" && args.size() >= 2 && args.size() % 2 == 0) {
    return CopyFormatted(args[1], {args.begin() + 2, args.end()});
  }
  if (mode == "copy-files" && args.size() > 1) return CopyFiles({args.begin() + 1, args.end()});
  if (mode == "files" && args.size() == 2) return Files(args[1]);
  if (mode == "copy-picture" && args.size() == 3) return CopyPicture(args[1], args[2]);
  if (mode == "picture-target" && args.size() == 2) return PictureTarget(args[1]);
  if (mode == "target") return Target();
  if (mode == "swallow" && argc == 3) return Swallow(argv[2]);
  if (mode == "hang" && argc == 4) return Hang(argv[2], std::strtoul(argv[3], nullptr, 10));
  if (mode == "copy-owned" && args.size() >= 2 && args.size() % 2 == 0) {
    return CopyOwned(args[1], {args.begin() + 2, args.end()});
  }
  if (mode == "burst" && argc == 5) return Burst(std::atoi(argv[2]), std::strtoul(argv[3], nullptr, 10), argv[4]);
  std::fprintf(
      stderr,
      "usage: clipboard_peer copy|hold|dump|copy-unicode|copy-formatted|copy-files|copy-picture|files|target|"
      "picture-target|burst|swallow|hang|copy-owned ...\n");
  return 1;
}
