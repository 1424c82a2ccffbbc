/*
 * Takes over painting from a standard button while leaving its behaviour to the default procedure.
 * Messages that alter the look go to that procedure first and then invalidate the window. The
 * WM_PAINT that follows reads the pushed, focused and enabled states afresh, so no copy of them is
 * kept here.
 */
#include "view/icon_button_win.h"

#include <string>

namespace stw {
namespace {

constexpr int kIconSize = 32;
constexpr int kMargin = 3;

}  // namespace

bool IconButton::Attach(HWND button, UINT icon_id) {
  if (!button || !Subclass(button)) return false;
  icon_.reset(static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(icon_id), IMAGE_ICON,
                                            kIconSize, kIconSize, LR_DEFAULTCOLOR)));
  return static_cast<bool>(icon_);
}

LRESULT IconButton::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PaintScope paint(hwnd());
      Paint(paint.get());
      return 0;
    }
    // Paint fills the whole client area itself, so erasing beforehand would only add flicker.
    case WM_ERASEBKGND:
      return TRUE;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case BM_SETSTATE:
    case BM_SETSTYLE: {
      // The default procedure must run first: it updates the button's state and may draw its own
      // look, which the repaint then covers.
      const LRESULT result = DefaultProc(message, wparam, lparam);
      InvalidateRect(hwnd(), nullptr, FALSE);
      return result;
    }
    default:
      return DefaultProc(message, wparam, lparam);
  }
}

void IconButton::Paint(HDC dc) {
  RECT rect{};
  GetClientRect(hwnd(), &rect);
  const LRESULT state = SendMessageA(hwnd(), BM_GETSTATE, 0, 0);
  const bool pushed = (state & BST_PUSHED) != 0;
  const bool focused = GetFocus() == hwnd();
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  const int shift = pushed ? 1 : 0;
  const int width = rect.right - rect.left;
  // Integer division centres the icon: a button 75 wide puts it at (75 - 32) / 2 = 21, or 22 while
  // pushed.
  DrawIconEx(dc, (width - kIconSize) / 2 + shift, kMargin + shift, icon_.get(), kIconSize, kIconSize, 0, nullptr,
             DI_NORMAL);

  std::string caption(static_cast<std::size_t>(GetWindowTextLengthA(hwnd())), '\0');
  // The size passed counts the terminating null, which lands in the string's own terminator.
  GetWindowTextA(hwnd(), caption.data(), static_cast<int>(caption.size() + 1));
  // The caption starts right below the icon, at 3 + 32 = 35, and moves by the same pixel as the
  // icon while pushed.
  RECT text{rect.left + kMargin + shift, kMargin + kIconSize + shift, rect.right - kMargin + shift,
            rect.bottom - kMargin + shift};
  SelectedObject font(dc, reinterpret_cast<HFONT>(SendMessageA(hwnd(), WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd()) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CENTER | DT_WORDBREAK);
  if (focused) {
    RECT focus = rect;
    InflateRect(&focus, -kMargin, -kMargin);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace stw
