/*
 * Alternates raising the target and polling it until it stays in front through one settle pause.
 */
#include "clipboard/target_wait.h"

namespace stw {

bool WaitForTarget(TargetWindow& target) {
  unsigned waited = 0;
  const auto pause = [&](unsigned ms) {
    target.Pause(ms);
    // Counts requested pauses, not measured time; settle pauses use up patience too.
    waited += ms;
  };
  for (;;) {
    if (!target.Exists()) return false;
    target.BringToFront();
    while (!target.IsInFront()) {
      if (waited >= kTargetPatienceMs || !target.Exists()) return false;
      pause(kTargetPollMs);
      if (!target.IsInFront()) target.BringToFront();
    }
    pause(kTargetSettleMs);
    if (target.IsInFront()) return true;
    if (waited >= kTargetPatienceMs) return false;
  }
}

}  // namespace stw
