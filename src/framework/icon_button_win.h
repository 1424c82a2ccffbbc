#pragma once
// A push button that shows a 32 x 32 icon at its top centre and its caption
// centred below (over several lines when needed), and that can drop down a
// menu when pressed; the chosen command goes to the button's parent as a
// menu WM_COMMAND.
//
// The button draws itself as an owner-drawn button, and drops its menu on
// its own BN_CLICKED: the parent must pass its WM_DRAWITEM and WM_COMMAND
// messages through ReflectToChild (framework/reflect_win.h). A button with a
// menu consumes its BN_CLICKED; one without passes it on to the parent.

#include <windows.h>

#include <string>

#include "framework/accessible_win.h"
#include "framework/handles_win.h"
#include "framework/window_win.h"

namespace stw {

// Screen readers see a push button (a menu button when it drops a menu)
// named by its caption.
class IconButton : public Window, private AccessibleSource {
 public:
  // At 96 DPI; the button draws them larger at a higher DPI.
  static constexpr int kIconSize = 32;
  static constexpr int kIconTop = 4;

  IconButton();

  // Takes over an existing push button and makes it owner-drawn.
  bool Bind(HWND button);
  // Creates a new button.
  bool Create(HWND parent, int id, const char* caption, const RECT& rect,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);

  void SetIcon(UniqueIcon icon);
  bool LoadIcon(HINSTANCE instance, int icon_id);
  // The menu shown below the button: sub-menu 0 of a menu resource, or a
  // popup menu of one's own.
  bool LoadDropDownMenu(HINSTANCE instance, int menu_id);
  void SetDropDownMenu(UniqueMenu menu);
  HMENU GetDropDownMenu() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  int IconSize() const;

  // AccessibleSource
  long Role() const override;
  std::string Name() const override;
  std::string DefaultAction(int index) const override { return index < 0 ? "Press" : std::string(); }
  bool DoDefaultAction(int index) override;

  void Draw(const DRAWITEMSTRUCT& item);
  void DropDown();

  UniqueIcon icon_;
  HINSTANCE icon_instance_ = nullptr;  // where LoadIcon found the icon, 0 for none
  int icon_id_ = 0;
  UniqueMenu menu_;  // the menu bar of the resource, or the popup itself
  HMENU popup_ = nullptr;
  AccessibleHost accessible_;
};

}  // namespace stw
