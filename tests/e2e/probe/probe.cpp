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
#include <oleacc.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "clipboard/html_format.h"
#include "framework/com_apartment_win.h"
#include "framework/dropped_paths_win.h"
#include "framework/handles_win.h"
#include "base/wide_text_win.h"
#include "picture/dib.h"
#include "picture/png_codec_win.h"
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

// One form of a copy: its clipboard format and its bytes.
using ClipboardForm = std::pair<UINT, std::string>;

// A copy made ready in memory, so that a timed copy times the clipboard's
// work alone: each form's format and its block.
using ClipboardBlocks = std::vector<std::pair<UINT, UniqueGlobal>>;

std::optional<ClipboardBlocks> MakeBlocks(const std::vector<ClipboardForm>& forms) {
  ClipboardBlocks blocks;
  for (const auto& [format, bytes] : forms) {
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size()));
    if (!block) return std::nullopt;
    {
      GlobalLockGuard lock(block.get());
      if (!lock.get()) return std::nullopt;
      std::memcpy(lock.get(), bytes.data(), bytes.size());
    }
    blocks.emplace_back(format, std::move(block));
  }
  return blocks;
}

// Puts every block on the clipboard in one opening, as one copy.
bool PlaceOnClipboard(ClipboardBlocks& blocks) {
  // Another process may hold the clipboard for a while (a capture, Wine's
  // bridge to X): two seconds of tries before the copy counts as failed.
  for (int attempt = 0; attempt < 200; ++attempt) {
    ClipboardOpening clipboard(nullptr);
    if (!clipboard.is_open()) {
      Sleep(10);
      continue;
    }
    EmptyClipboard();
    for (auto& [format, block] : blocks) {
      if (!SetClipboardData(format, block.get())) return false;
      block.release();  // the clipboard owns it now
    }
    return true;
  }
  return false;
}

bool PutOnClipboard(const std::vector<ClipboardForm>& forms) {
  std::optional<ClipboardBlocks> blocks = MakeBlocks(forms);
  return blocks && PlaceOnClipboard(*blocks);
}

bool PutOnClipboard(UINT format, const void* data, size_t size) {
  return PutOnClipboard({{format, std::string(static_cast<const char*>(data), size)}});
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

std::string WideBytes(const std::string& text) {
  const std::wstring wide = Widen(text) + L'\0';
  return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

// What a browser copies: CF_UNICODETEXT and, unless `html_bytes` is 0, an
// "HTML Format" of about that many bytes showing the same text.
std::vector<ClipboardForm> FormattedTextForms(const std::string& text, std::size_t html_bytes) {
  std::vector<ClipboardForm> forms{{CF_UNICODETEXT, WideBytes(text)}};
  if (html_bytes > 0) {
    std::string fragment = "<b>" + text + "</b><span style=\"display:none\">";
    fragment.append(html_bytes > fragment.size() ? html_bytes - fragment.size() : 0, 'x');
    forms.emplace_back(RegisterClipboardFormatA("HTML Format"), stw::HtmlFormatBlock(fragment + "</span>"));
  }
  return forms;
}

// The screenshots the picture scenarios copy: a flat background round a
// light window of text-sized detail, a stripe per `variant` so that no two
// are alike. Opaque. The background is magenta for even variants and teal
// for odd ones, so a thumbnail shows which copy it is.
const std::uint8_t* ShotBackground(int variant) {
  static constexpr std::uint8_t kColours[2][3] = {{200, 40, 160}, {40, 160, 200}};
  return kColours[variant % 2];
}

stw::Rgba Screenshot(int width, int height, int variant) {
  stw::Rgba picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = picture.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
      const bool window = x > width / 9 && x < width * 8 / 9 && y > height / 10 && y < height * 9 / 10;
      const bool glyph = window && (y % 24) < 14 && ((x * 7 + y * 3) % 11) < 4 && (x / 300) % 3 != 2;
      const bool stripe = window && y / 8 == (height / 10) / 8 + 2 + variant % 64;
      if (!window) {
        std::memcpy(p, ShotBackground(variant), 3);
      } else {
        const std::uint8_t shade = glyph || stripe ? 30 : 250;
        p[0] = p[1] = p[2] = shade;
      }
      p[3] = 255;
    }
  }
  return picture;
}

// COUNT screenshots of WIDTH x HEIGHT as PNG files FOLDER\shot-N.png;
// prints their bytes in all.
int WritePngs(const std::string& folder, int count, int width, int height) {
  std::size_t total = 0;
  for (int n = 0; n < count; ++n) {
    const std::optional<std::string> png = stw::EncodePng(Screenshot(width, height, n));
    if (!png) return 1;
    std::ofstream out(std::filesystem::path(Widen(folder + "\\shot-" + std::to_string(n) + ".png")), std::ios::binary);
    if (!out.write(png->data(), static_cast<std::streamsize>(png->size()))) return 1;
    total += png->size();
  }
  std::printf("%zu\n", total);
  return 0;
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

// The names the accessible object of control `id` gives its children, one
// a line, as a screen reader reads them.
int PrintAccessibleNames(int id) {
  HWND control = FindControl(id);
  if (!control) return 1;
  stw::ComApartment apartment;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))) ||
      !object)
    return 1;
  long count = 0;
  object->get_accChildCount(&count);
  for (long child = 1; child <= count; ++child) {
    VARIANT which;
    VariantInit(&which);
    which.vt = VT_I4;
    which.lVal = child;
    BSTR name = nullptr;
    object->get_accName(which, &name);
    std::printf("%s\n", name ? Narrow(std::wstring(name, SysStringLen(name))).c_str() : "");
    SysFreeString(name);
  }
  object->Release();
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

// Whether `pixels` (from ScreenPixels) hold the background of screenshot
// `variant`, give or take what scaling and blending do to it.
bool ShowsShotBackground(const std::vector<std::uint32_t>& pixels, int variant) {
  const std::uint8_t* rgb = ShotBackground(variant);
  return std::any_of(pixels.begin(), pixels.end(), [rgb](std::uint32_t pixel) {
    const int channels[3] = {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                             static_cast<int>(pixel & 0xFF)};
    for (int c = 0; c < 3; ++c) {
      if (std::abs(channels[c] - rgb[c]) > 12) return false;
    }
    return true;
  });
}

// Copies screenshot `variant` of `width` x `height`, then waits until the
// top row of the picture list `list_id` shows something new and then its
// thumbnail. Prints the milliseconds to each, then the longest time the
// program's window took meanwhile to answer a message sent to it every
// 10 ms (what a key press would wait at least), and the same for Wine's
// desktop window, another process's, which tells what Wine itself adds.
int TimeCapturedPicture(int list_id, int width, int height, int variant) {
  HWND list = FindControl(list_id);
  HWND main = FindMainWindow();
  RECT band{};
  if (!list || !main || !GetWindowRect(list, &band)) return 1;
  band.bottom = band.top + 24;
  const std::vector<std::uint32_t> before = ScreenPixels(band);
  std::atomic<bool> done{false};
  double longest_answer[2] = {0, 0};  // the program's window, the desktop's
  std::thread asker([&] {
    const HWND asked[2] = {main, GetDesktopWindow()};
    LARGE_INTEGER frequency, sent, answered;
    QueryPerformanceFrequency(&frequency);
    for (int turn = 0; !done; turn = 1 - turn) {
      DWORD_PTR result = 0;
      QueryPerformanceCounter(&sent);
      SendMessageTimeoutW(asked[turn], WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
      QueryPerformanceCounter(&answered);
      const double ms = 1000.0 * (answered.QuadPart - sent.QuadPart) / frequency.QuadPart;
      longest_answer[turn] = std::max(longest_answer[turn], ms);
      Sleep(5);
    }
  });
  // As a screenshot tool copies: a 32-bit CF_DIB alone.
  std::optional<ClipboardBlocks> copy = MakeBlocks({{CF_DIB, stw::DibFromRgba(Screenshot(width, height, variant))}});
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  double shown = -1;
  double painted = -1;
  if (copy && PlaceOnClipboard(*copy)) {
    do {
      QueryPerformanceCounter(&now);
      const std::vector<std::uint32_t> pixels = ScreenPixels(band);
      const double ms = 1000.0 * (now.QuadPart - start.QuadPart) / frequency.QuadPart;
      if (shown < 0 && pixels != before) shown = ms;
      if (ShowsShotBackground(pixels, variant)) painted = ms;
      Sleep(1);
    } while (painted < 0 && now.QuadPart - start.QuadPart < 60 * frequency.QuadPart);
  }
  done = true;
  asker.join();
  if (painted < 0) return 1;
  std::printf("%.1f %.1f %.1f %.1f\n", shown, painted, longest_answer[0], longest_answer[1]);
  return 0;
}

// Scrolls list control `list_id` `steps` times with WM_VSCROLL `code`
// (SB_PAGEUP, SB_PAGEDOWN), `pause_ms` apart; prints each step's
// milliseconds, the control having painted itself anew before it answers.
int TimeScroll(int list_id, int code, int steps, int pause_ms) {
  HWND list = FindControl(list_id);
  if (!list) return 1;
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  for (int step = 0; step < steps; ++step) {
    DWORD_PTR result = 0;
    QueryPerformanceCounter(&start);
    if (!SendMessageTimeoutW(list, WM_VSCROLL, MAKEWPARAM(code, 0), 0, SMTO_NORMAL, 10000, &result)) return 1;
    QueryPerformanceCounter(&end);
    std::printf("%.2f\n", 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart);
    Sleep(static_cast<DWORD>(pause_ms));
  }
  return 0;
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
      "             hold-hotkey MODIFIERS VK SECONDS | foreground | set-hotkey-control VALUE |\n"
      "             accessible-names ID | write-pngs FOLDER COUNT WIDTH HEIGHT |\n"
      "             time-capture-picture LIST_ID WIDTH HEIGHT VARIANT |\n"
      "             time-capture-formatted LIST_ID TEXT HTML_BYTES | time-scroll LIST_ID CODE STEPS PAUSE_MS\n",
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
  if (verb == "accessible-names" && args.size() == 1) return PrintAccessibleNames(std::atoi(args[0].c_str()));
  if (verb == "write-pngs" && args.size() == 4)
    return WritePngs(args[0], std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), std::atoi(args[3].c_str()));
  if (verb == "time-capture-picture" && args.size() == 4)
    return TimeCapturedPicture(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), std::atoi(args[2].c_str()),
                               std::atoi(args[3].c_str()));
  if (verb == "time-capture-formatted" && args.size() == 3) {
    std::optional<ClipboardBlocks> copy =
        MakeBlocks(FormattedTextForms(args[1], static_cast<std::size_t>(std::atoll(args[2].c_str()))));
    return copy ? TimeUntilRepainted(std::atoi(args[0].c_str()), [&] { return PlaceOnClipboard(*copy); }) : 1;
  }
  if (verb == "time-scroll" && args.size() == 4)
    return TimeScroll(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), std::atoi(args[2].c_str()),
                      std::atoi(args[3].c_str()));
  if (verb == "set-hotkey-control" && args.size() == 1) return SetHotKeyControl(std::atoi(args[0].c_str()));
  return Usage();
}
