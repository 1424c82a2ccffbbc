#pragma once
// Command routing by id. A target either handles a command or declines it so
// that the next target in the chain is asked (view first, then application).

namespace stw {

struct CommandState {
  bool enabled = true;
  bool checked = false;
};

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;

  // Runs the command; false when this target does not handle the id.
  virtual bool OnCommand(unsigned id) = 0;

  // Fills the enabled/checked state; false when this target does not know the id.
  virtual bool OnCommandState(unsigned id, CommandState& state) = 0;
};

}  // namespace stw
