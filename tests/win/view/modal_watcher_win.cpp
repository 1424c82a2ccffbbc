/*
 * A helper thread polls for a visible message box or popup menu, which would otherwise hold up the
 * thread that opened it. Watch() records what it finds under the mutex, answers it, and waits
 * until it has gone before looking again, so that one window is recorded once. The getters return
 * copies taken under the same mutex, which lets a test read while the thread runs.
 */
#include "modal_watcher_win.h"

namespace stw::test {
namespace {

constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
constexpr int kMessageTextId = 0xFFFF;   // the static text of a message box

HWND FindVisible(const char* class_name, const char* title) {
  HWND found = FindWindowA(class_name, title);
  return found && IsWindowVisible(found) ? found : nullptr;
}

std::vector<std::string> MenuEntries(HMENU menu) {
  std::vector<std::string> entries;
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    entries.emplace_back(text);
  }
  return entries;
}

}  // namespace

// The thread starts in the initialiser list; thread_ is declared last in the class, so the mutex
// and the lists it uses already exist.
ModalWatcher::ModalWatcher(std::vector<WPARAM> menu_keys)
    : menu_keys_(std::move(menu_keys)), thread_([this] { Watch(); }) {}

ModalWatcher::~ModalWatcher() {
  stop_ = true;
  thread_.join();
}

std::vector<std::string> ModalWatcher::MessageTexts() {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<std::vector<std::string>> ModalWatcher::Menus() {
  std::lock_guard lock(mutex_);
  return menus_;
}

std::vector<RECT> ModalWatcher::MenuRects() {
  std::lock_guard lock(mutex_);
  return menu_rects_;
}

void ModalWatcher::Watch() {
  while (!stop_) {
    if (HWND box = FindVisible("#32770", "Stashwick")) {
      char text[512] = {};
      GetDlgItemTextA(box, kMessageTextId, text, sizeof text);
      {
        std::lock_guard lock(mutex_);
        messages_.emplace_back(text);
      }
      // The lock is released by now: SendMessageA waits for the box's thread, which could not
      // answer while itself waiting for the mutex.
      SendMessageA(box, WM_COMMAND, IDOK, 0);
      while (!stop_ && IsWindow(box) && IsWindowVisible(box)) Sleep(5);
    }
    if (HWND menu_window = FindVisible("#32768", nullptr)) {
      HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menu_window, kGetMenuHandle, 0, 0));
      RECT rect{};
      GetWindowRect(menu_window, &rect);
      {
        std::lock_guard lock(mutex_);
        menus_.push_back(MenuEntries(menu));
        menu_rects_.push_back(rect);
      }
      std::vector<WPARAM> keys = menu_keys_.empty() ? std::vector<WPARAM>{VK_ESCAPE} : menu_keys_;
      for (WPARAM key : keys) PostMessageA(menu_window, WM_KEYDOWN, key, 0);
      while (!stop_ && IsWindow(menu_window) && IsWindowVisible(menu_window)) Sleep(5);
    }
    Sleep(5);
  }
}

}  // namespace stw::test
