#pragma once
// The small dialog that sets the global hotkey: the standard hotkey control
// with OK and Cancel. An empty control means no hotkey.

#include <windows.h>

#include <cstdint>
#include <functional>

namespace stw {

// Shows the dialog with `value` in the control. On OK, `accept` is asked
// with the chosen value; when it refuses (the key is taken) a message says
// so and the dialog stays open. True with `value` set to the accepted key;
// false, `value` untouched, on Cancel.
bool RunHotKeyDialog(HWND owner, std::int32_t& value, const std::function<bool(std::int32_t)>& accept);

}  // namespace stw
