/*
 * Creates a subclassed edit control and sorts its messages: command keys go to the handlers,
 * reflected change notices report new text, and ordinary typing reaches the default procedure.
 * Inside a dialog the WM_GETDLGCODE answer comes first, since it decides whether the later key
 * messages arrive here at all.
 */
#include "view/find_box_win.h"

#include <utility>

#include "framework/reflect_win.h"

namespace stw {
namespace {

bool IsMoveKey(WPARAM key) { return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT; }

}  // namespace

bool FindBox::Create(HWND parent, UINT id, Handlers handlers) {
  // Stored before the window is subclassed, so that a message reaching WindowProc finds the
  // handlers in place.
  m_handlers = std::move(handlers);
  HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0,
                             parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr),
                             nullptr);
  if (!box) return false;
  SendMessageW(box, WM_SETFONT, SendMessageW(parent, WM_GETFONT, 0, 0), FALSE);
  if (!Subclass(box)) {
    DestroyWindow(box);
    return false;
  }
  return true;
}

LRESULT FindBox::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // The dialog keys Enter and Escape, and the arrows, are the box's own.
      const auto* msg = reinterpret_cast<const MSG*>(lparam);
      LRESULT code = DefaultProc(message, wparam, lparam);
      // `lparam` is null when the dialog asks in general and not about one message; then the
      // edit's own answer stands.
      if (msg && msg->message == WM_KEYDOWN &&
          (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || IsMoveKey(msg->wParam))) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      // A key whose handler is not set falls through to the edit's default behaviour.
      if (wparam == VK_RETURN && m_handlers.enter) {
        m_handlers.enter();
        return 0;
      }
      if (wparam == VK_ESCAPE && m_handlers.escape) {
        m_handlers.escape();
        return 0;
      }
      if (IsMoveKey(wparam) && m_handlers.move) {
        m_handlers.move(wparam, lparam);
        return 0;
      }
      break;
    case WM_CHAR:
      // Their characters would only beep.
      if (wparam == '\r' || wparam == 0x1B) return 0;
      break;
    case kReflectedCommand:
      if (HIWORD(wparam) == EN_CHANGE && m_handlers.text_changed) {
        m_handlers.text_changed();
        return 1;
      }
      return 0;
    default:
      break;
  }
  return DefaultProc(message, wparam, lparam);
}

}  // namespace stw
