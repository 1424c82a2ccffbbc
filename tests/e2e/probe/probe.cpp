// A second Win32 process that the end-to-end scenarios use to act on the
// running program and on the clipboard from outside, and to read back what
// the program did; the benchmark times with it how soon the screen shows a
// change, and how soon the program shows its list once started. Every
// sub-command prints its result on standard output and exits 0 on success,
// 1 on failure. Its arguments and output are UTF-8: it reads
// and writes text through the wide calls, as a Unicode program does.

#include <windows.h>
#include <shellapi.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "framework/dropped_paths_win.h"
#include "framework/handles_win.h"
#include "base/wide_text_win.h"
#include "store/journal_files_win.h"

namespace {

using stw::ClipboardOpening;
using stw::GlobalLockGuard;
using stw::SelectedObject;
using stw::UniqueBitmap;
using stw::UniqueGlobal;
using stw::UniqueMemoryDC;
using stw::Narrow;
using stw::Widen;
using stw::WindowDC;

// The main window: the top-level window whose caption ends in " - Stashwick".
BOOL CALLBACK MatchMainWindow(HWND hwnd, LPARAM found) {
  const std::string text = stw::WindowText(hwnd);
  const std::string suffix = " - Stashwick";
  if (IsWindowVisible(hwnd) && text.size() > suffix.size() &&
      text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND FindMainWindow() {
  HWND found = nullptr;
  EnumWindows(&MatchMainWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// A message box of the program: a dialog titled "Stashwick".
HWND FindMessageBox() { return FindWindowA("#32770", "Stashwick"); }

bool PutOnClipboard(UINT format, const void* data, size_t size) {
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
  if (!block) return false;
  {
    GlobalLockGuard lock(block.get());
    if (!lock.get()) return false;
    std::memcpy(lock.get(), data, size);
  }
  // Another process may hold the clipboard for a while (a capture, Wine's
  // bridge to X): two seconds of tries before the copy counts as failed.
  for (int attempt = 0; attempt < 200; ++attempt) {
    ClipboardOpening clipboard(nullptr);
    if (!clipboard.is_open()) {
      Sleep(10);
      continue;
    }
    EmptyClipboard();
    if (!SetClipboardData(format, block.get())) return false;
    block.release();  // the clipboard owns it now
    return true;
  }
  return false;
}

// As an ANSI program copies: CF_TEXT alone, in the ANSI code page.
int CopyText(const std::string& text) {
  const std::wstring wide = Widen(text);
  std::string ansi(wide.size() * 2 + 1, '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr);
  return PutOnClipboard(CF_TEXT, ansi.c_str(), std::strlen(ansi.c_str()) + 1) ? 0 : 1;
}

// As a Unicode program may copy: CF_UNICODETEXT alone.
int CopyUnicodeText(const std::string& text) {
  const std::wstring wide = Widen(text);
  return PutOnClipboard(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)) ? 0 : 1;
}

// As the shell copies files: a wide DROPFILES.
int CopyFiles(const std::vector<std::string>& paths) {
  std::wstring list;
  for (const std::string& path : paths) list += Widen(path) + L'\0';
  list += L'\0';
  std::string block(sizeof(DROPFILES), '\0');
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::memcpy(block.data(), &header, sizeof header);
  block.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(wchar_t));
  return PutOnClipboard(CF_HDROP, block.data(), block.size()) ? 0 : 1;
}

int PrintClipboardText() {
  ClipboardOpening clipboard(nullptr);
  if (!clipboard.is_open()) return 1;
  GlobalLockGuard lock(GetClipboardData(CF_UNICODETEXT));
  if (!lock.get()) return 1;
  std::fputs(Narrow(static_cast<const wchar_t*>(lock.get())).c_str(), stdout);
  return 0;
}

// The clipboard's file list, one path a line, read as a Unicode program does.
int PrintClipboardFiles() {
  ClipboardOpening clipboard(nullptr);
  if (!clipboard.is_open()) return 1;
  HDROP drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
  if (!drop) return 1;
  for (const std::string& path : stw::DroppedPaths(drop)) std::printf("%s\n", path.c_str());
  return 0;
}

// Sends a command to the main window as its menu would, and waits until the
// program has handled it.
int SendCommand(int id) {
  HWND main = FindMainWindow();
  if (!main) return 1;
  DWORD_PTR result = 0;
  // A command may open a modal box; do not wait on it for ever.
  SendMessageTimeoutA(main, WM_COMMAND, MAKEWPARAM(id, 0), 0, SMTO_NORMAL, 2000, &result);
  return 0;
}

int PrintMainTitle() {
  HWND main = FindMainWindow();
  if (!main) return 1;
  std::puts(stw::WindowText(main).c_str());
  return 0;
}

int PrintMessageBox() {
  HWND box = FindMessageBox();
  if (!box) return 1;
  // The text of a message box is its static control 0xFFFF.
  std::puts(stw::WindowText(GetDlgItem(box, 0xFFFF)).c_str());
  return 0;
}

int AnswerMessageBox(int button) {
  HWND box = FindMessageBox();
  if (!box) return 1;
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
  return 0;
}

// The window of a control of the main window, by its id.
struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchControl(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<ControlSearch*>(param);
  if (GetDlgCtrlID(hwnd) != search->id) return TRUE;
  search->found = hwnd;
  return FALSE;
}

HWND FindControl(int id) {
  HWND main = FindMainWindow();
  if (!main) return nullptr;
  ControlSearch search{id, nullptr};
  EnumChildWindows(main, &MatchControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int PrintControlRect(int id) {
  HWND control = FindControl(id);
  RECT rect{};
  if (!control || !IsWindowVisible(control) || !GetWindowRect(control, &rect)) return 1;
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  return 0;
}

int ResetSettings() {
  LSTATUS status = RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Varnholt");
  if (status == ERROR_SUCCESS) RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Varnholt");
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? 0 : 1;
}

// The program's journals: every file of its journal folder, one name a line
// (with "remove", removed instead).
int ListJournals(bool remove) {
  const std::wstring folder = stw::JournalFolder();
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*.stwj").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do names.push_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
  }
  for (const std::wstring& name : names) {
    if (remove) {
      DeleteFileW((folder + L"\\" + name).c_str());
    } else {
      std::printf("%s\n", stw::Narrow(name).c_str());
    }
  }
  return 0;
}

// Opens a file through the shell's "open" verb, as a double click in a folder does.
int ShellOpen(const std::string& path) {
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr,
                                                              SW_SHOWNORMAL));
  return result > 32 ? 0 : 1;
}

// The program's main window, shown or hidden; null when none is open.
HWND FindMainFrame() { return FindWindowExA(nullptr, nullptr, "StashwickMainFrame", nullptr); }

// Whether the main window is shown: "shown", "hidden" or "minimised".
int PrintMainShown() {
  HWND frame = FindMainFrame();
  if (!frame) return 1;
  std::printf("%s\n", !IsWindowVisible(frame) ? "hidden" : IsIconic(frame) ? "minimised" : "shown");
  return 0;
}

// Minimises the main window as its caption's button does.
int MinimiseMain() {
  HWND frame = FindMainFrame();
  return frame && PostMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 1;
}

// Takes the program's icon out of the notification area, as a crash of the
// shell does, then tells every window that the taskbar was made anew.
int RestartShellIcons() {
  HWND frame = FindMainFrame();
  if (!frame) return 1;
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = frame;
  icon.uID = 1;
  if (!Shell_NotifyIconW(NIM_DELETE, &icon)) return 1;
  std::printf("removed\n");
  std::fflush(stdout);
  Sleep(1500);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                      &result);
  return 0;
}

// How many main windows of the program are open, in every process.
int PrintMainWindowCount() {
  int count = 0;
  for (HWND window = FindWindowExA(nullptr, nullptr, "StashwickMainFrame", nullptr); window;
       window = FindWindowExA(nullptr, window, "StashwickMainFrame", nullptr)) {
    if (IsWindowVisible(window)) ++count;
  }
  std::printf("%d\n", count);
  return 0;
}

int PrintNotepadText() {
  HWND notepad = FindWindowA("Notepad", nullptr);
  HWND edit = notepad ? FindWindowExA(notepad, nullptr, "Edit", nullptr) : nullptr;
  if (!edit) return 1;
  // GetWindowText would give another process's control its caption, not
  // its contents: WM_GETTEXT asks the control itself.
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length)) return 1;
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(edit, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 5000,
                           &copied))
    return 1;
  text.resize(copied);
  std::fputs(Narrow(text).c_str(), stdout);
  return 0;
}

// The pixels that the screen shows in `rect` (screen coordinates).
std::vector<std::uint32_t> ScreenPixels(const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
  WindowDC screen(nullptr);
  UniqueMemoryDC memory(CreateCompatibleDC(screen.get()));
  UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  {
    SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY);
  }
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  GetDIBits(memory.get(), bitmap.get(), 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  return pixels;
}

// Does `action`, then waits until the screen shows something new on the top
// item of the list control `list_id`; prints the milliseconds between.
template <class Action>
int TimeUntilRepainted(int list_id, Action action) {
  HWND list = FindControl(list_id);
  RECT band{};
  if (!list || !GetWindowRect(list, &band)) return 1;
  band.bottom = band.top + 24;
  const std::vector<std::uint32_t> before = ScreenPixels(band);
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  if (!action()) return 1;
  do {
    QueryPerformanceCounter(&now);
    if (ScreenPixels(band) != before) {
      std::printf("%.1f\n", 1000.0 * (now.QuadPart - start.QuadPart) / frequency.QuadPart);
      return 0;
    }
    Sleep(1);
  } while (now.QuadPart - start.QuadPart < 60 * frequency.QuadPart);
  return 1;
}

// Waits until the program's list control `list_id` shows, with text drawn
// in its top item when `with_items`; prints the milliseconds from the
// program's process start to then. Polls every millisecond, so the figure
// is the program's, not the polling's.
int TimeOpen(int list_id, bool with_items) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  do {
    QueryPerformanceCounter(&now);
    HWND list = FindControl(list_id);
    RECT band{};
    // Shown means on top at its place too: the splash may still cover it.
    if (list && IsWindowVisible(list) && GetWindowRect(list, &band) &&
        WindowFromPoint(POINT{(band.left + band.right) / 2, band.top + 12}) == list) {
      band.bottom = band.top + 24;
      const std::vector<std::uint32_t> pixels = ScreenPixels(band);
      // Text is black on white or on the selection's blue.
      const bool text = std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t pixel) {
        return (pixel & 0xFF) < 64 && ((pixel >> 8) & 0xFF) < 64 && ((pixel >> 16) & 0xFF) < 64;
      });
      if (text || !with_items) {
        DWORD process_id = 0;
        GetWindowThreadProcessId(list, &process_id);
        stw::UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
        FILETIME created{}, exited{}, kernel{}, user{}, clock{};
        if (!process || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return 1;
        GetSystemTimeAsFileTime(&clock);
        auto ticks = [](const FILETIME& time) {
          return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
        };
        std::printf("%.1f\n", static_cast<double>(ticks(clock) - ticks(created)) / 10000.0);
        return 0;
      }
    }
    Sleep(1);
  } while (now.QuadPart - start.QuadPart < 120 * frequency.QuadPart);
  return 1;
}

// A click with the left button on the tab strip at client point `x`, `y`,
// as the mouse makes it.
bool ClickTabStrip(int x, int y) {
  HWND tabs = FindControl(32769);
  POINT point{x, y};
  if (!tabs || !ClientToScreen(tabs, &point) || !SetCursorPos(point.x, point.y)) return false;
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  return SendInput(2, clicks, sizeof(INPUT)) == 2;
}

// Types `text` as key presses into the window with the keyboard focus (the
// program must be in front); "\b" is Backspace.
bool TypeKeys(const std::string& text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : Widen(text)) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    const SHORT key = c == L'\b' ? VK_BACK : VkKeyScanW(c);
    if (key != -1 && (key & 0xFF00) == 0) {
      down.ki.wVk = static_cast<WORD>(key & 0xFF);
    } else {
      down.ki.wScan = c;
      down.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    inputs.push_back(down);
    inputs.push_back(up);
  }
  const auto count = static_cast<UINT>(inputs.size());
  return SendInput(count, inputs.data(), sizeof(INPUT)) == count;
}

// Holds the global hotkey `modifiers` + `virtual_key` (RegisterHotKey's
// values) for `seconds`, as another program would; prints "held" once it
// has it.
int HoldHotKey(unsigned modifiers, unsigned virtual_key, int seconds) {
  if (!RegisterHotKey(nullptr, 1, modifiers, virtual_key)) return 1;
  std::puts("held");
  std::fflush(stdout);
  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  while (GetTickCount() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  UnregisterHotKey(nullptr, 1);
  return 0;
}

// The foreground window's title, then the control id and the class of the
// window with the keyboard focus in it (0 and "" when none).
int PrintForeground() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  HWND foreground = GetForegroundWindow();
  if (!foreground || !GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info)) return 1;
  wchar_t title[512] = {};
  GetWindowTextW(foreground, title, static_cast<int>(std::size(title)));
  wchar_t focus_class[256] = {};
  if (info.hwndFocus) GetClassNameW(info.hwndFocus, focus_class, static_cast<int>(std::size(focus_class)));
  std::printf("%s\n%d\n%s\n", Narrow(title).c_str(), info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0,
              Narrow(focus_class).c_str());
  return 0;
}

// Puts `value` into the hotkey control of the open "Hotkey" dialog, as if
// the user had pressed that key there.
int SetHotKeyControl(int value) {
  HWND dialog = FindWindowA("#32770", "Hotkey");
  HWND control = dialog ? GetDlgItem(dialog, 1016) : nullptr;
  if (!control) return 1;
  SendMessageA(control, HKM_SETHOTKEY, static_cast<WPARAM>(value), 0);
  return 0;
}

int Usage() {
  std::fputs(
      "usage: probe copy-text TEXT | copy-unicode-text TEXT | copy-files PATH... | clipboard-text |\n"
      "             clipboard-files | command ID | title |\n"
      "             message-box | answer-box BUTTON_ID | notepad-text | control-rect ID |\n"
      "             reset-settings | journals | reset-journals |\n"
      "             time-capture LIST_ID TEXT | time-tab LIST_ID X Y |\n"
      "             time-open LIST_ID WITH_ITEMS | time-type LIST_ID KEYS |\n"
      "             shell-open FILE | main-windows | main-shown | minimise |\n"
      "             restart-shell-icons |\n"
      "             hold-hotkey MODIFIERS VK SECONDS | foreground | set-hotkey-control VALUE\n",
      stderr);
  return 2;
}

}  // namespace

int main() {
  std::vector<std::string> args = stw::CommandLineArguments();
  if (args.empty()) return Usage();
  const std::string verb = args.front();
  args.erase(args.begin());
  if (verb == "copy-text" && args.size() == 1) return CopyText(args[0]);
  if (verb == "copy-unicode-text" && args.size() == 1) return CopyUnicodeText(args[0]);
  if (verb == "copy-files" && !args.empty()) return CopyFiles(args);
  if (verb == "clipboard-text") return PrintClipboardText();
  if (verb == "clipboard-files") return PrintClipboardFiles();
  if (verb == "command" && args.size() == 1) return SendCommand(std::atoi(args[0].c_str()));
  if (verb == "title") return PrintMainTitle();
  if (verb == "message-box") return PrintMessageBox();
  if (verb == "answer-box" && args.size() == 1) return AnswerMessageBox(std::atoi(args[0].c_str()));
  if (verb == "notepad-text") return PrintNotepadText();
  if (verb == "control-rect" && args.size() == 1) return PrintControlRect(std::atoi(args[0].c_str()));
  if (verb == "reset-settings") return ResetSettings();
  if (verb == "journals") return ListJournals(/*remove=*/false);
  if (verb == "reset-journals") return ListJournals(/*remove=*/true);
  if (verb == "shell-open" && args.size() == 1) return ShellOpen(args[0]);
  if (verb == "main-windows") return PrintMainWindowCount();
  if (verb == "main-shown") return PrintMainShown();
  if (verb == "minimise") return MinimiseMain();
  if (verb == "restart-shell-icons") return RestartShellIcons();
  if (verb == "time-capture" && args.size() == 2)
    return TimeUntilRepainted(std::atoi(args[0].c_str()), [&] { return CopyText(args[1]) == 0; });
  if (verb == "time-tab" && args.size() == 3)
    return TimeUntilRepainted(std::atoi(args[0].c_str()),
                              [&] { return ClickTabStrip(std::atoi(args[1].c_str()), std::atoi(args[2].c_str())); });
  if (verb == "time-open" && args.size() == 2)
    return TimeOpen(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()) != 0);
  if (verb == "time-type" && args.size() == 2)
    return TimeUntilRepainted(std::atoi(args[0].c_str()), [&] { return TypeKeys(args[1]); });
  if (verb == "hold-hotkey" && args.size() == 3)
    return HoldHotKey(static_cast<unsigned>(std::atoi(args[0].c_str())), static_cast<unsigned>(std::atoi(args[1].c_str())),
                      std::atoi(args[2].c_str()));
  if (verb == "foreground") return PrintForeground();
  if (verb == "set-hotkey-control" && args.size() == 1) return SetHotKeyControl(std::atoi(args[0].c_str()));
  return Usage();
}
