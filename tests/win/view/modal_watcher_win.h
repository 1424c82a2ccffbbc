#pragma once
// Dismisses the modal windows a command of the test's thread opens, from a
// helper thread: message boxes titled "Stashwick" (their text is kept, OK
// pressed) and popup menus (their entries are kept, then the given keys are
// typed into the menu; with none it is closed with Escape).

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace stw::test {

class ModalWatcher {
 public:
  explicit ModalWatcher(std::vector<WPARAM> menu_keys = {});
  ~ModalWatcher();
  ModalWatcher(const ModalWatcher&) = delete;
  ModalWatcher& operator=(const ModalWatcher&) = delete;

  std::vector<std::string> MessageTexts();
  // Entries of each menu seen; separators as "".
  std::vector<std::vector<std::string>> Menus();
  // Where each menu seen was on the screen.
  std::vector<RECT> MenuRects();

 private:
  void Watch();

  std::vector<WPARAM> menu_keys_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> messages_;
  std::vector<std::vector<std::string>> menus_;
  std::vector<RECT> menu_rects_;
  std::thread thread_;
};

}  // namespace stw::test
