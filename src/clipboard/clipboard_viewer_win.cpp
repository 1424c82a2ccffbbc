/*
 * Keeps one window in the clipboard-viewer chain, from Join until Leave. In between, HandleMessage
 * reports changes to the callback and relays chain messages to the next viewer.
 */
#include "clipboard/clipboard_viewer_win.h"

#include <utility>

namespace stw {

bool ClipboardViewerChain::Join(HWND self, std::function<void()> on_change) {
  if (self_ || !self) return false;
  // Set before registering: SetClipboardViewer sends its first notice during the call, and
  // HandleMessage ignores messages while this is null.
  self_ = self;
  on_change_ = std::move(on_change);
  registering_ = true;
  next_ = SetClipboardViewer(self);
  registering_ = false;
  return true;
}

void ClipboardViewerChain::Leave() {
  // Makes a second call harmless, as when the destructor follows WM_DESTROY.
  if (!self_) return;
  ChangeClipboardChain(self_, next_);
  self_ = nullptr;
  next_ = nullptr;
}

bool ClipboardViewerChain::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (!self_) return false;
  switch (message) {
    case WM_DRAWCLIPBOARD:
      // Passed on first, so the chain hears of the change even when our
      // own handling ends in an error.
      if (next_ && !registering_) SendMessageW(next_, WM_DRAWCLIPBOARD, wparam, lparam);
      if (on_change_) on_change_();
      *result = 0;
      return true;
    case WM_CHANGECBCHAIN:
      // wparam is the leaving window and lparam its successor. If our next viewer B leaves a chain
      // B, C, we now point to C; any other departure is passed along.
      if (reinterpret_cast<HWND>(wparam) == next_) {
        next_ = reinterpret_cast<HWND>(lparam);
      } else if (next_) {
        SendMessageW(next_, WM_CHANGECBCHAIN, wparam, lparam);
      }
      *result = 0;
      return true;
    case WM_DESTROY:
      Leave();
      return false;
    default:
      return false;
  }
}

}  // namespace stw
