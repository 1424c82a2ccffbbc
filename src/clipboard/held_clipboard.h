#pragma once
// Reading a clipboard that another program holds: the watcher tries again
// with growing pauses for about 2 s; a newer change that comes meanwhile is
// what the next attempt reads, and it gets the whole patience afresh. Kept
// apart from the window system: the clipboard and the pauses are the seams.

#include <cstdint>
#include <optional>

#include "clipboard/clipboard_snapshot.h"

namespace stw {

inline constexpr unsigned kHeldClipboardPatienceMs = 2000;
inline constexpr unsigned kHeldClipboardLongestPauseMs = 200;

// The pauses between attempts: 1 ms four times, then 2 ms four times, 4 ms
// ..., none longer than 200 ms, the last one cut so that together they make
// the patience. Short at first: a program that copies again 20 ms later
// must not find us still asleep over its previous copy.
class HeldClipboardRetry {
 public:
  // The pause before the next attempt; nothing once the patience is spent.
  std::optional<unsigned> NextPause();
  unsigned waited_ms() const { return waited_ms_; }

 private:
  unsigned attempts_ = 0;
  unsigned waited_ms_ = 0;
};

// The clipboard as the watcher thread reads it for one notice.
class HeldClipboard {
 public:
  virtual ~HeldClipboard() = default;
  // One attempt at the whole change. Not complete() when another program
  // held the clipboard open, or a format it claimed gave no data.
  virtual ClipboardSnapshot Read() = 0;
  // Lets `ms` pass; false when the watcher is stopping meanwhile.
  virtual bool Pause(unsigned ms) = 0;
};

// Reads the change, trying again while it is held. What the last attempt
// found when the patience runs out (the capture then takes what it can);
// nothing when the watcher stops meanwhile.
std::optional<ClipboardSnapshot> ReadHeldClipboard(HeldClipboard& clipboard);

}  // namespace stw
