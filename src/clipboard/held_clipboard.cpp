#include "clipboard/held_clipboard.h"

#include <algorithm>

namespace stw {

std::optional<unsigned> HeldClipboardRetry::NextPause() {
  if (waited_ms_ >= kHeldClipboardPatienceMs) return std::nullopt;
  const unsigned doublings = std::min(attempts_++ / 4, 8u);
  const unsigned pause = std::min({1u << doublings, kHeldClipboardLongestPauseMs, kHeldClipboardPatienceMs - waited_ms_});
  waited_ms_ += pause;
  return pause;
}

std::optional<ClipboardSnapshot> ReadHeldClipboard(HeldClipboard& clipboard) {
  HeldClipboardRetry retry;
  std::uint32_t sequence = 0;
  for (;;) {
    ClipboardSnapshot snapshot = clipboard.Read();
    if (snapshot.complete()) return snapshot;
    // The change we waited for is gone: the next attempt reads the newer
    // one, which is owed the whole patience.
    if (snapshot.sequence != sequence) {
      if (sequence != 0) retry = HeldClipboardRetry();
      sequence = snapshot.sequence;
    }
    const std::optional<unsigned> pause = retry.NextPause();
    if (!pause) return snapshot;
    if (!clipboard.Pause(*pause)) return std::nullopt;
  }
}

}  // namespace stw
