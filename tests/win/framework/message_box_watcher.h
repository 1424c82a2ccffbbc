#pragma once
// Finds the program's message box ("#32770" titled "Stashwick") from a
// helper thread, records its text and answers it with a button, so that a
// test that makes the program ask does not hang.

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace stw {

class MessageBoxWatcher {
 public:
  // Watches for up to `timeout_ms`; answers the first box it sees with `button`.
  MessageBoxWatcher(int button, DWORD timeout_ms)
      : thread_([this, button, timeout_ms] {
          const DWORD end = GetTickCount() + timeout_ms;
          while (static_cast<LONG>(end - GetTickCount()) > 0) {
            HWND box = FindWindowA("#32770", "Stashwick");
            if (box && IsWindowVisible(box)) {
              char text[512] = {};
              GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
              text_ = text;
              seen_ = true;
              PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
              return;
            }
            Sleep(50);
          }
        }) {}
  ~MessageBoxWatcher() { Join(); }

  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  bool Seen() {
    Join();
    return seen_;
  }
  const std::string& Text() {
    Join();
    return text_;
  }

 private:
  std::string text_;
  std::atomic<bool> seen_{false};
  std::thread thread_;
};

}  // namespace stw
