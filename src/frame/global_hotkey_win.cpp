/*
 * Holds at most one RegisterHotKey registration and swaps it for another, putting the old one back
 * when the new one is refused. value_ is non-zero only while a registration is held.
 */
#include "frame/global_hotkey_win.h"

#include "frame/hotkey.h"

namespace stw {

bool GlobalHotKey::Set(HWND window, std::int32_t value) {
  if (window == window_ && value == value_) return true;
  const HWND old_window = window_;
  const std::int32_t old_value = value_;
  // This comes before window_ changes, since a hotkey is released by the window and id it was
  // registered with.
  Unregister();
  window_ = window;
  if (Register(value)) return true;
  window_ = old_window;
  Register(old_value);
  return false;
}

bool GlobalHotKey::Register(std::int32_t value) {
  const HotKeyRegistration key = HotKeyFromControlValue(value);
  // Modifiers without a key, such as 0x0200, count as no hotkey and are kept as 0.
  if (key.virtual_key == 0) {
    value_ = 0;
    return true;
  }
  if (!window_ || !RegisterHotKey(window_, kGlobalHotKeyId, key.modifiers, key.virtual_key)) return false;
  value_ = value;
  return true;
}

void GlobalHotKey::Unregister() {
  if (value_ != 0 && window_) UnregisterHotKey(window_, kGlobalHotKeyId);
  value_ = 0;
}

}  // namespace stw
