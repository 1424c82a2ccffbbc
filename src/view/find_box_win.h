#pragma once
// The find box of the clip window: a one-line edit above the list. Typing
// reports the new text; Up, Down, Page Up and Page Down go to the list,
// Enter and Escape to their handlers, so the found items are reached
// without leaving the box.

#include <windows.h>

#include <functional>
#include <string>

#include "framework/window_win.h"

namespace stw {

class FindBox : public Window {
 public:
  struct Handlers {
    std::function<void()> text_changed;
    std::function<void()> enter;
    std::function<void()> escape;
    // A moving key (VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT) for the list.
    std::function<void(WPARAM key, LPARAM flags)> move;
  };

  // A hidden child of `parent` with the parent's font.
  bool Create(HWND parent, UINT id, Handlers handlers);
  std::string Text() const { return WindowText(hwnd()); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  Handlers m_handlers;
};

}  // namespace stw
