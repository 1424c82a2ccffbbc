#pragma once
// Waiting until the paste target really is the window in front, bounded, so
// that Ctrl+V never goes to another window. Portable: the target window and
// the passing of time are the seam.

namespace stw {

inline constexpr unsigned kTargetPatienceMs = 2000;
inline constexpr unsigned kTargetPollMs = 10;
// How long the target must stay in front before the keys go.
inline constexpr unsigned kTargetSettleMs = 50;

class TargetWindow {
 public:
  virtual ~TargetWindow() = default;
  // False when there is no target or it is gone.
  virtual bool Exists() = 0;
  virtual void BringToFront() = 0;
  virtual bool IsInFront() = 0;
  virtual void Pause(unsigned ms) = 0;
};

// Brings the target forward and waits until it has been in front for
// kTargetSettleMs, asking again whenever another window took the front back.
// False when the target does not exist or the patience ran out first.
// WORKAROUND: under Wine without a window manager the front changes only
// once X has moved the focus, and a focus event still on its way can hand
// the front back to our window: keys typed then went to that window.
bool WaitForTarget(TargetWindow& target);

}  // namespace stw
