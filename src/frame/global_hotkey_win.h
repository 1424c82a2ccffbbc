#pragma once
// One system-wide hotkey of a window: registered while the object holds it,
// unregistered when it is replaced or destroyed. WM_HOTKEY reaches the
// window with kGlobalHotKeyId.

#include <windows.h>

#include <cstdint>

namespace stw {

inline constexpr int kGlobalHotKeyId = 1;

class GlobalHotKey {
 public:
  GlobalHotKey() = default;
  ~GlobalHotKey() { Unregister(); }
  GlobalHotKey(const GlobalHotKey&) = delete;
  GlobalHotKey& operator=(const GlobalHotKey&) = delete;

  // Makes `value` (a hotkey control value, 0 for none) the window's hotkey.
  // False, with the previous hotkey kept, when another program holds the key.
  bool Set(HWND window, std::int32_t value);
  // The value registered now (0: none).
  std::int32_t Value() const { return value_; }

 private:
  bool Register(std::int32_t value);
  void Unregister();

  HWND window_ = nullptr;
  std::int32_t value_ = 0;
};

}  // namespace stw
