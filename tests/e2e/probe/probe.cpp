// A second Win32 process that the end-to-end scenarios use to act on the
// running program and on the clipboard from outside, and to read back what
// the program did. Every sub-command prints its result on standard output
// and exits 0 on success, 1 on failure.

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/handles_win.h"

namespace {

using stw::ClipboardOpening;
using stw::GlobalLockGuard;
using stw::UniqueGlobal;

// The main window: the top-level window whose caption ends in " - Stashwick".
BOOL CALLBACK MatchMainWindow(HWND hwnd, LPARAM found) {
  char title[512] = {};
  GetWindowTextA(hwnd, title, sizeof title);
  std::string text = title;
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
  for (int attempt = 0; attempt < 20; ++attempt) {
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

int CopyText(const std::string& text) { return PutOnClipboard(CF_TEXT, text.c_str(), text.size() + 1) ? 0 : 1; }

int CopyFiles(const std::vector<std::string>& paths) {
  std::string block(sizeof(DROPFILES), '\0');
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  std::memcpy(block.data(), &header, sizeof header);
  for (const std::string& path : paths) block += path + '\0';
  block += '\0';
  return PutOnClipboard(CF_HDROP, block.data(), block.size()) ? 0 : 1;
}

int PrintClipboardText() {
  ClipboardOpening clipboard(nullptr);
  if (!clipboard.is_open()) return 1;
  GlobalLockGuard lock(GetClipboardData(CF_TEXT));
  if (!lock.get()) return 1;
  std::fputs(static_cast<const char*>(lock.get()), stdout);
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
  char title[512] = {};
  GetWindowTextA(main, title, sizeof title);
  std::puts(title);
  return 0;
}

int PrintMessageBox() {
  HWND box = FindMessageBox();
  if (!box) return 1;
  // The text of a message box is its static control 0xFFFF.
  char text[1024] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  std::puts(text);
  return 0;
}

int AnswerMessageBox(int button) {
  HWND box = FindMessageBox();
  if (!box) return 1;
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
  return 0;
}

int PrintNotepadText() {
  HWND notepad = FindWindowA("Notepad", nullptr);
  HWND edit = notepad ? FindWindowExA(notepad, nullptr, "Edit", nullptr) : nullptr;
  if (!edit) return 1;
  int length = GetWindowTextLengthA(edit);
  std::string text(length + 1, '\0');
  GetWindowTextA(edit, text.data(), length + 1);
  text.resize(length);
  std::fputs(text.c_str(), stdout);
  return 0;
}

int Usage() {
  std::fputs(
      "usage: probe copy-text TEXT | copy-files PATH... | clipboard-text | command ID | title |\n"
      "             message-box | answer-box BUTTON_ID | notepad-text\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string verb = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (verb == "copy-text" && args.size() == 1) return CopyText(args[0]);
  if (verb == "copy-files" && !args.empty()) return CopyFiles(args);
  if (verb == "clipboard-text") return PrintClipboardText();
  if (verb == "command" && args.size() == 1) return SendCommand(std::atoi(args[0].c_str()));
  if (verb == "title") return PrintMainTitle();
  if (verb == "message-box") return PrintMessageBox();
  if (verb == "answer-box" && args.size() == 1) return AnswerMessageBox(std::atoi(args[0].c_str()));
  if (verb == "notepad-text") return PrintNotepadText();
  return Usage();
}
