/*
 * Turns a standard push button into one that paints its own icon and caption and can open a menu.
 * Bind subclasses the control, after which its messages arrive in WindowProc. Painting and clicks
 * come back from the parent as reflected messages and lead to Draw and DropDown. The icon is
 * reloaded by resource id when the DPI changes, and the accessible host answers screen readers
 * from Role, Name and DoDefaultAction.
 */
#include "framework/icon_button_win.h"

#include <string>

#include "base/dpi.h"
#include "framework/dpi_win.h"
#include "framework/reflect_win.h"
#include "base/wide_text_win.h"

namespace stw {

bool IconButton::Bind(HWND button) {
  if (!Subclass(button)) return false;
  // BM_SETSTYLE replaces the button's type, so a default push button loses that look; TRUE redraws
  // it at once.
  SendMessageW(button, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
  return true;
}

bool IconButton::Create(HWND parent, int id, const char* caption, const RECT& rect, DWORD style) {
  HWND button = CreateWindowExW(0, L"BUTTON", Widen(caption).c_str(), style | BS_OWNERDRAW, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!button) return false;
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // A button that cannot be subclassed would never draw itself, so it is destroyed and the caller
  // gets a plain failure.
  if (Bind(button)) return true;
  DestroyWindow(button);
  return false;
}

void IconButton::SetIcon(UniqueIcon icon) {
  icon_ = std::move(icon);
  // Without a window the call must be skipped, because InvalidateRect with a null window repaints
  // every window on the screen.
  if (hwnd()) InvalidateRect(hwnd(), nullptr, TRUE);
}

bool IconButton::LoadIcon(HINSTANCE instance, int icon_id) {
  // Remembered even if loading fails, so that the next DPI change tries again; the icon shown
  // until then stays.
  icon_instance_ = instance;
  icon_id_ = icon_id;
  UniqueIcon icon(static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(icon_id), IMAGE_ICON, IconSize(), IconSize(), LR_DEFAULTCOLOR)));
  if (!icon) return false;
  SetIcon(std::move(icon));
  return true;
}

bool IconButton::LoadDropDownMenu(HINSTANCE instance, int menu_id) {
  UniqueMenu menu(LoadMenuW(instance, MAKEINTRESOURCEW(menu_id)));
  // The popup belongs to the loaded menu bar and dies with it, so the bar is kept in menu_ while
  // popup_ only points into it. On failure the previous menu stays in place.
  HMENU popup = menu ? GetSubMenu(menu.get(), 0) : nullptr;
  if (!popup) return false;
  menu_ = std::move(menu);
  popup_ = popup;
  return true;
}

void IconButton::SetDropDownMenu(UniqueMenu menu) {
  // The handle is read before the move, which leaves `menu` empty. An empty menu turns the
  // drop-down off.
  popup_ = menu.get();
  menu_ = std::move(menu);
}

HMENU IconButton::GetDropDownMenu() const { return popup_; }

void IconButton::DropDown() {
  RECT rect{};
  GetWindowRect(hwnd(), &rect);
  HWND owner = GetParent(hwnd());
  // Keeps the button looking pressed while TrackPopupMenu runs its own message loop; that call
  // returns only once the menu has closed.
  SendMessageW(hwnd(), BM_SETSTATE, TRUE, 0);
  // The parent owns the menu, so that it sees WM_INITMENUPOPUP and can set
  // check marks; the command is returned and then sent to it.
  const UINT command = static_cast<UINT>(TrackPopupMenu(
      popup_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, rect.left, rect.bottom, 0, owner, nullptr));
  SendMessageW(hwnd(), BM_SETSTATE, FALSE, 0);
  // Zero means that the menu was dismissed without a choice. A zero high word and zero lparam mark
  // the command as coming from a menu.
  if (command != 0) SendMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

int IconButton::IconSize() const { return ScaleForDpi(kIconSize, DpiForWindow(hwnd())); }

void IconButton::Draw(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  // Icon and caption move one pixel right and down while pressed. At 96 DPI on a button 100 wide,
  // the icon starts at (100 - 32) / 2 = 34, or 35 when pushed.
  const int shift = pushed ? 1 : 0;

  const int width = rect.right - rect.left;
  const int dpi = DpiForWindow(hwnd());
  const int icon_size = IconSize();
  const int icon_top = ScaleForDpi(kIconTop, dpi);
  if (icon_) {
    DrawIconEx(dc, rect.left + (width - icon_size) / 2 + shift, rect.top + icon_top + shift, icon_.get(), icon_size,
               icon_size, 0, nullptr, disabled ? DI_NORMAL | DI_COMPAT : DI_NORMAL);
  }

  const std::string caption = WindowText(hwnd());
  const int margin = ScaleForDpi(3, dpi);
  RECT text_rect{rect.left + margin + shift, rect.top + icon_top + icon_size + ScaleForDpi(2, dpi) + shift,
                 rect.right - margin + shift, rect.bottom - margin + shift};
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0));
  HGDIOBJ previous_font = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextUtf8(dc, caption, &text_rect, DT_CENTER | DT_WORDBREAK);
  // The context is only lent for this message, so its font is put back.
  if (previous_font) SelectObject(dc, previous_font);

  if (item.itemState & ODS_FOCUS) {
    RECT focus = rect;
    InflateRect(&focus, -margin, -margin);
    DrawFocusRect(dc, &focus);
  }
}

IconButton::IconButton() : accessible_(*this) {}

long IconButton::Role() const { return popup_ ? ROLE_SYSTEM_BUTTONMENU : ROLE_SYSTEM_PUSHBUTTON; }

std::string IconButton::Name() const { return AccessibleWindowName(hwnd()); }

bool IconButton::DoDefaultAction(int index) {
  // A negative index means the button itself; it has no child elements to act on.
  if (index >= 0) return false;
  // Posted: the screen reader's call returns before a drop-down menu opens.
  PostMessageW(hwnd(), BM_CLICK, 0, 0);
  return true;
}

LRESULT IconButton::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // The icon is loaded again in the size the new DPI asks for.
  if (message == DpiChangedMessage()) {
    // An icon given through SetIcon alone leaves icon_id_ at 0 and is kept as it is.
    if (icon_id_ != 0) LoadIcon(icon_instance_, icon_id_);
    return 0;
  }
  switch (message) {
    case kReflectedDrawItem:
      Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return 1;
    case kReflectedCommand:
      // Returning 0 leaves the click to the parent when there is no menu to drop.
      if (HIWORD(wparam) != BN_CLICKED || !popup_) return 0;
      DropDown();
      return 1;
    case WM_GETOBJECT: {
      LRESULT result = 0;
      if (accessible_.OnGetObject(hwnd(), wparam, lparam, result)) return result;
      return DefaultProc(message, wparam, lparam);
    }
    default:
      return DefaultProc(message, wparam, lparam);
  }
}

}  // namespace stw
