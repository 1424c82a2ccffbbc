#pragma once
// The start-up picture: a borderless window about the middle of the work
// area showing a bitmap with one line of status text, up while the main
// frame builds itself.

#include <windows.h>

#include <span>
#include <string>

#include "framework/handles_win.h"
#include "framework/window_win.h"

namespace stw {

// One drawing of the picture: bitmap `bitmap_id`, drawn for screens of `dpi`.
struct SplashArt {
  int dpi;
  UINT bitmap_id;
};

class CSimpleSplashWnd : public Window {
 public:
  // Creates and shows the window at once; a failure leaves no window.
  // `art` holds the drawings by ascending DPI, the first at 96: the window
  // shows the largest that the screen's DPI reaches, at its own size.
  CSimpleSplashWnd(HWND parent, std::span<const SplashArt> art);
  ~CSimpleSplashWnd() override;

  bool Create(HWND parent, std::span<const SplashArt> art);
  // Repaints at once when the text changed and the window is visible.
  void SetStatusText(const char* text);
  // Hides the window, lets the windows below repaint, then destroys it.
  void DestroyWindow();

  const std::string& StatusText() const { return m_statusText; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  static bool RegisterClassOnce();
  void OnPaint();

  UniqueBitmap m_bitmap;
  SIZE m_bitmapSize{};
  int m_nArtDpi = 0;  // the DPI the shown picture is drawn for
  std::string m_statusText;
};

// Takes and dispatches the messages already queued for the thread; a quit
// request met on the way is posted again and ends the processing.
void ProcessQueuedMessages();

}  // namespace stw
