#pragma once
// A tool bar of the frame (comctl32): one row of image buttons, each sending
// a command id; its buttons show the state that the frame's command-state
// query gives (disabled, or pressed for a checked command).

#include <windows.h>

#include <span>

#include "framework/command_target.h"
#include "framework/handles_win.h"

namespace stw {

// A button's command id, or 0 for a separator.
inline constexpr unsigned kToolBarSeparator = 0;

class ToolBar {
 public:
  ToolBar() = default;
  ~ToolBar();
  ToolBar(const ToolBar&) = delete;
  ToolBar& operator=(const ToolBar&) = delete;

  // Creates the bar along the top of `parent` with the images of bitmap
  // `bitmap_id` (square images of `image_size` pixels, left to right in the
  // order of the non-separator buttons; `transparent` shows the bar behind).
  bool Create(HWND parent, UINT id, UINT bitmap_id, int image_size, COLORREF transparent,
              std::span<const unsigned> buttons, const char* window_text);

  HWND hwnd() const { return hwnd_; }

  // Sets each button's enabled and pressed state from `query`.
  template <class StateQuery>
  void UpdateStates(StateQuery query) {
    for (unsigned id : buttons_) {
      if (id != kToolBarSeparator) SetButtonState(id, query(id));
    }
  }

  // The height the bar takes at the top of its parent after the parent's size changed.
  int Layout();

 private:
  void SetButtonState(unsigned id, const CommandState& state);

  HWND hwnd_ = nullptr;
  UniqueImageList images_;
  std::span<const unsigned> buttons_;
};

}  // namespace stw
