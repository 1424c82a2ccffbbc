#pragma once
// A push button of the form that shows a 32 x 32 icon at its top centre and
// its caption, over one or more lines, centred below it.

#include <windows.h>

#include "framework/handles_win.h"
#include "framework/window_win.h"

namespace stw {

class IconButton : public Window {
 public:
  // Takes over a button of the form and gives it icon resource `icon_id`.
  bool Attach(HWND button, UINT icon_id);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void Paint(HDC dc);

  UniqueIcon icon_;
};

}  // namespace stw
