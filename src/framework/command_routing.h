#pragma once
// The order in which a command is offered: the view first; then, for ids
// 32768 to 61439, the application object; then the frame. The same order
// answers the state query that the menu bar, popup menus and tool bar share.

#include "framework/command_target.h"

namespace stw {

inline constexpr unsigned kFirstApplicationCommand = 32768;
inline constexpr unsigned kLastApplicationCommand = 61439;

struct CommandChain {
  CommandTarget* view = nullptr;
  CommandTarget* application = nullptr;
  CommandTarget* frame = nullptr;
};

// Runs the command at the first target that takes it; false when none does.
bool RouteCommand(const CommandChain& chain, unsigned id);

// The state from the first target that knows the command. A command nobody
// handles is disabled, so that no menu item or button does nothing.
CommandState QueryCommandState(const CommandChain& chain, unsigned id);

}  // namespace stw
