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

// One drawing of the bar's images: square images of `size` pixels, left to
// right in bitmap `bitmap_id`.
struct ToolBarArt {
  int size;
  UINT bitmap_id;
};

class ToolBar {
 public:
  ToolBar() = default;
  ~ToolBar();
  ToolBar(const ToolBar&) = delete;
  ToolBar& operator=(const ToolBar&) = delete;

  // Creates the bar along the top of `parent`. `art` holds the images
  // drawn in several sizes, ascending, the first at 96 DPI; each in the
  // order of the non-separator buttons; `transparent` shows the bar behind.
  // The bar shows the drawing that fits its DPI, never stretched.
  bool Create(HWND parent, UINT id, std::span<const ToolBarArt> art, COLORREF transparent,
              std::span<const unsigned> buttons, const char* window_text);

  // Shows the drawing that fits the DPI the bar now draws at.
  bool ApplyDpi();
  int ImageSize() const { return image_size_; }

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
  // The image list of the drawing for `dpi`; sets image_size_ and image_count_.
  UniqueImageList LoadImages(int dpi);

  HWND hwnd_ = nullptr;
  std::span<const ToolBarArt> art_;
  COLORREF transparent_ = 0;
  int image_size_ = 0;
  int image_count_ = 0;
  UniqueImageList images_;
  std::span<const unsigned> buttons_;
};

}  // namespace stw
