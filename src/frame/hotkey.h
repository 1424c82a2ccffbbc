#pragma once
// The global hotkey as the options keep it: the value of the standard hotkey
// control (virtual key in the low byte, the control's modifier flags in the
// next), turned into what RegisterHotKey takes. 0 means no hotkey.

#include <cstdint>

namespace stw {

struct HotKeyRegistration {
  unsigned modifiers = 0;  // MOD_ALT, MOD_CONTROL, MOD_SHIFT
  unsigned virtual_key = 0;
};

// The registration of a stored hotkey value; virtual_key 0 when the value
// names no key (nothing to register).
HotKeyRegistration HotKeyFromControlValue(std::int32_t value);

}  // namespace stw
