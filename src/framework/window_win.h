#pragma once
// The one window base of the program: a C++ object bound to an HWND, either
// created by it or taken over by subclassing, with one virtual message
// procedure. Handlers are plain members named On… called from WindowProc.

#include <windows.h>

#include "base/wide_text_win.h"

#include <string>

namespace stw {

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return hwnd_; }
  explicit operator bool() const { return hwnd_ != nullptr; }

  // Registers a class whose procedure routes messages to WindowProc; the
  // class is registered once per process, later calls reuse it. Names are
  // ASCII; the class is a Unicode one, so its windows hold text in any script.
  static bool RegisterWindowClass(WNDCLASSEXA window_class);

  // Creates a window of a class registered with RegisterWindowClass; `title`
  // is UTF-8.
  bool Create(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y, int width,
              int height, HWND parent, HMENU menu_or_id);

  // Takes over an existing window (a dialog item, a system control): its
  // messages reach WindowProc, and DefaultProc passes them to the original.
  // The window is a Unicode window from then on.
  bool Subclass(HWND hwnd);

  // Destroys the window if it still exists.
  void Destroy();

  // The object bound to hwnd, or null.
  static Window* FromHandle(HWND hwnd);

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT DefaultProc(UINT message, WPARAM wparam, LPARAM lparam);

  // Called after the window is gone and the object detached from it.
  virtual void OnFinalMessage() {}

 private:
  static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void Attach(HWND hwnd);
  void Detach();

  HWND hwnd_ = nullptr;
  WNDPROC original_proc_ = nullptr;
};

// The window rectangle of `child` in the client coordinates of `parent`.
RECT WindowRectIn(HWND parent, HWND child);

}  // namespace stw
