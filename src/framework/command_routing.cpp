/*
 * Running a command and asking its state share one walk over the chain, so both meet the targets
 * in the same order.
 */
#include "framework/command_routing.h"

namespace stw {
namespace {

bool OffersToApplication(unsigned id) { return id >= kFirstApplicationCommand && id <= kLastApplicationCommand; }

template <class Fn>
bool FirstThatTakes(const CommandChain& chain, unsigned id, Fn fn) {
  if (chain.view && fn(*chain.view)) return true;
  // 57665 (ID_APP_EXIT) is offered here; 23366 (ID_VIEW_MENUBAR) lies below the range and goes on
  // to the frame.
  if (chain.application && OffersToApplication(id) && fn(*chain.application)) return true;
  return chain.frame && fn(*chain.frame);
}

}  // namespace

bool RouteCommand(const CommandChain& chain, unsigned id) {
  return FirstThatTakes(chain, id, [id](CommandTarget& target) { return target.OnCommand(id); });
}

CommandState QueryCommandState(const CommandChain& chain, unsigned id) {
  CommandState state;
  if (!FirstThatTakes(chain, id, [&](CommandTarget& target) { return target.OnCommandState(id, state); })) {
    // Set afresh, since a target that declined may have written to state.
    state = CommandState{false, false};
  }
  return state;
}

}  // namespace stw
