/*
 * Walks one popup menu by position and applies the enabled and checked state its caller reports
 * for each command.
 */
#include "framework/menu_states_win.h"

namespace stw {

void UpdateMenuStates(HMENU menu, const std::function<bool(unsigned id, CommandState& state)>& state_of) {
  // GetMenuItemCount gives -1 for an invalid menu, and the loop then does not run.
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    const UINT id = GetMenuItemID(menu, i);
    // Separators (0) and sub-menus (-1) have no command.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    CommandState state;
    if (!state_of(id, state)) continue;
    EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (state.enabled ? MF_ENABLED : MF_GRAYED));
    CheckMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (state.checked ? MF_CHECKED : MF_UNCHECKED));
  }
}

}  // namespace stw
