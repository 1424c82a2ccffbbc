#pragma once
// Enabling and checking the items of a popup menu as it opens, from the
// command states of whoever owns the menu.

#include <windows.h>

#include <functional>

#include "framework/command_target.h"

namespace stw {

// `state_of` fills the state of command `id` and returns true, or returns
// false to leave that item as it is. Separators and sub-menus are skipped.
void UpdateMenuStates(HMENU menu, const std::function<bool(unsigned id, CommandState& state)>& state_of);

}  // namespace stw
