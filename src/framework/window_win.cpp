#include "framework/window_win.h"

#include <algorithm>

#include "framework/message_box_win.h"

namespace stw {
namespace {

const char kWindowProperty[] = "Stashwick.Window";

}  // namespace

std::string WindowText(HWND window, std::size_t max_length) {
  const auto length = std::min(static_cast<std::size_t>(GetWindowTextLengthA(window)), max_length);
  std::string text(length + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(length + 1))));
  return text;
}

Window::~Window() { Destroy(); }

bool Window::RegisterWindowClass(WNDCLASSEXA window_class) {
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = &Window::StaticProc;
  if (!window_class.hInstance) window_class.hInstance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExA(window_class.hInstance, window_class.lpszClassName, &existing)) return true;
  return RegisterClassExA(&window_class) != 0;
}

bool Window::Create(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu_or_id) {
  if (hwnd_) return false;
  HWND created = CreateWindowExA(ex_style, class_name, title, style, x, y, width, height, parent, menu_or_id,
                                 GetModuleHandleA(nullptr), this);
  return created != nullptr;
}

bool Window::Subclass(HWND hwnd) {
  if (hwnd_ || !hwnd || FromHandle(hwnd)) return false;
  Attach(hwnd);
  original_proc_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StaticProc)));
  return true;
}

void Window::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
  // A window of another thread or one that refused: let go of it all the same.
  if (hwnd_) Detach();
}

Window* Window::FromHandle(HWND hwnd) { return static_cast<Window*>(GetPropA(hwnd, kWindowProperty)); }

void Window::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  SetPropA(hwnd, kWindowProperty, this);
}

void Window::Detach() {
  if (original_proc_) {
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_proc_));
    original_proc_ = nullptr;
  }
  RemovePropA(hwnd_, kWindowProperty);
  hwnd_ = nullptr;
}

LRESULT Window::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefaultProc(message, wparam, lparam);
}

LRESULT Window::DefaultProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (original_proc_) return CallWindowProcA(original_proc_, hwnd_, message, wparam, lparam);
  return DefWindowProcA(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK Window::StaticProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* window = FromHandle(hwnd);
  if (!window && message == WM_NCCREATE) {
    window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    if (window) window->Attach(hwnd);
  }
  if (!window) return DefWindowProcA(hwnd, message, wparam, lparam);

  LRESULT result = 0;
  // No exception may cross into the system's code: whatever escapes ends
  // the message's handling here with a message, and the program goes on.
  try {
    result = window->WindowProc(message, wparam, lparam);
  } catch (...) {
    ReportCurrentException(hwnd);
  }
  if (message == WM_NCDESTROY && window->hwnd_ == hwnd) {
    window->Detach();
    window->OnFinalMessage();
  }
  return result;
}

}  // namespace stw
