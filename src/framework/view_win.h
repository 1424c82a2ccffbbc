#pragma once
// The frame's one pane: a window that shows the document and takes the
// commands first. The frame creates it once and reuses it for every File New
// and File Open, running OnInitialUpdate after each.

#include <windows.h>

#include "framework/command_target.h"
#include "framework/document.h"
#include "framework/window_win.h"

namespace stw {

class View : public Window, public CommandTarget {
 public:
  // Creates the view window as a child of the frame, showing `document`.
  virtual bool CreateView(HWND frame, Document& document) = 0;

  // Brings the view in line with a new or newly opened document.
  virtual void OnInitialUpdate() = 0;

  // The message loop offers each message to the view after the frame's
  // accelerators: a form handles its dialog keys here. True when used.
  virtual bool PreTranslateMessage(MSG&) { return false; }

  // Before the document is closed, replaced or asked about unsaved changes:
  // work the view holds unfinished goes into the document.
  virtual void StorePendingEdit() {}
};

}  // namespace stw
