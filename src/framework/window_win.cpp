/*
 * Binds a C++ object to an HWND through a window property and routes the window's messages to the
 * object's virtual WindowProc. A window made by Create is attached on WM_NCCREATE, while
 * CreateWindowExW is still running; Subclass attaches an existing one and then swaps its
 * procedure. StaticProc looks the object up by the property, and DefaultProc passes messages on to
 * the earlier procedure or the system's. The binding ends with WM_NCDESTROY, or in Destroy if the
 * window outlives that call.
 */
#include "framework/window_win.h"

#include <algorithm>

#include "framework/message_box_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

const wchar_t kWindowProperty[] = L"Stashwick.Window";

}  // namespace

// The derived part is already gone here, so messages sent during this destruction reach
// Window::WindowProc and not an override. A class that must handle WM_DESTROY calls Destroy in its
// own destructor.
Window::~Window() { Destroy(); }

bool Window::RegisterWindowClass(WNDCLASSEXA window_class) {
  const std::wstring class_name = Widen(window_class.lpszClassName);
  // A menu given as a resource number is no string and must not be read as one.
  const bool menu_is_name = window_class.lpszMenuName && !IS_INTRESOURCE(window_class.lpszMenuName);
  const std::wstring menu_name = menu_is_name ? Widen(window_class.lpszMenuName) : std::wstring();
  WNDCLASSEXW wide{};
  wide.cbSize = sizeof(wide);
  wide.style = window_class.style;
  wide.lpfnWndProc = &Window::StaticProc;
  wide.cbClsExtra = window_class.cbClsExtra;
  wide.cbWndExtra = window_class.cbWndExtra;
  wide.hInstance = window_class.hInstance ? window_class.hInstance : GetModuleHandleW(nullptr);
  wide.hIcon = window_class.hIcon;
  wide.hCursor = window_class.hCursor;
  wide.hbrBackground = window_class.hbrBackground;
  wide.lpszMenuName = menu_is_name ? menu_name.c_str() : reinterpret_cast<LPCWSTR>(window_class.lpszMenuName);
  wide.lpszClassName = class_name.c_str();
  wide.hIconSm = window_class.hIconSm;
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // A name already registered counts as success, and the new settings are then ignored.
  if (GetClassInfoExW(wide.hInstance, wide.lpszClassName, &existing)) return true;
  return RegisterClassExW(&wide) != 0;
}

bool Window::Create(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu_or_id) {
  if (hwnd_) return false;
  HWND created = CreateWindowExW(ex_style, Widen(class_name).c_str(), title ? Widen(title).c_str() : nullptr, style,
                                 x, y, width, height, parent, menu_or_id, GetModuleHandleW(nullptr), this);
  return created != nullptr;
}

bool Window::Subclass(HWND hwnd) {
  if (hwnd_ || !hwnd || FromHandle(hwnd)) return false;
  // The property comes first: without it StaticProc would send messages to DefWindowProcW instead
  // of this object.
  Attach(hwnd);
  original_proc_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StaticProc)));
  return true;
}

void Window::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
  // A window of another thread or one that refused: let go of it all the same.
  if (hwnd_) Detach();
}

Window* Window::FromHandle(HWND hwnd) { return static_cast<Window*>(GetPropW(hwnd, kWindowProperty)); }

void Window::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  SetPropW(hwnd, kWindowProperty, this);
}

void Window::Detach() {
  if (original_proc_) {
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_proc_));
    original_proc_ = nullptr;
  }
  RemovePropW(hwnd_, kWindowProperty);
  hwnd_ = nullptr;
}

LRESULT Window::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefaultProc(message, wparam, lparam);
}

LRESULT Window::DefaultProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // The saved value may be a handle rather than a function address, so it must go through
  // CallWindowProcW.
  if (original_proc_) return CallWindowProcW(original_proc_, hwnd_, message, wparam, lparam);
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK Window::StaticProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* window = FromHandle(hwnd);
  if (!window && message == WM_NCCREATE) {
    window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    if (window) window->Attach(hwnd);
  }
  // Some messages precede WM_NCCREATE, such as WM_GETMINMAXINFO for a top-level window, and have
  // no object yet.
  if (!window) return DefWindowProcW(hwnd, message, wparam, lparam);

  LRESULT result = 0;
  // No exception may cross into the system's code: whatever escapes ends
  // the message's handling here with a message, and the program goes on.
  try {
    result = window->WindowProc(message, wparam, lparam);
  } catch (...) {
    // The result stays 0, which makes creation fail for WM_NCCREATE but lets it go on for
    // WM_CREATE.
    ReportCurrentException(hwnd);
  }
  // Detaching waits until WindowProc has handled the message, so that handler can still use
  // hwnd().
  if (message == WM_NCDESTROY && window->hwnd_ == hwnd) {
    window->Detach();
    window->OnFinalMessage();
  }
  return result;
}

RECT WindowRectIn(HWND parent, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace stw
