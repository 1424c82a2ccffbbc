/*
 * Shows a bitmap in a borderless popup and keeps it painted without needing the caller to run a
 * message loop. Create picks and loads the drawing, places the window and empties the queue so
 * that the picture appears. SetStatusText then repaints on the spot, and DestroyWindow hides the
 * window before destroying it. OnPaint reads the bitmap, its size and its DPI, so Create sets them
 * before the window exists.
 */
#include "frame/simple_splash_wnd_win.h"

#include <vector>

#include "frame/splash_placement.h"
#include "base/dpi.h"
#include "framework/dpi_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

const char kSplashClassName[] = "VADudedSplashWnd";
constexpr UINT kSplashClassStyle = CS_VREDRAW | CS_HREDRAW | CS_NOCLOSE | CS_SAVEBITS | CS_GLOBALCLASS;

}  // namespace

void ProcessQueuedMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PM_REMOVE has taken the quit request off the queue. It is posted again for the caller's
      // own loop, and the return keeps this loop from fetching it once more.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

CSimpleSplashWnd::CSimpleSplashWnd(HWND parent, std::span<const SplashArt> art) : m_statusText("Initializing ...") {
  Create(parent, art);
}

CSimpleSplashWnd::~CSimpleSplashWnd() { DestroyWindow(); }

bool CSimpleSplashWnd::RegisterClassOnce() {
  // Stays false after a failed registration, so the next Create tries again.
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXA window_class{};
  window_class.style = kSplashClassStyle;
  window_class.hCursor = LoadCursor(nullptr, IDC_WAIT);
  window_class.lpszClassName = kSplashClassName;
  registered = RegisterWindowClass(window_class);
  return registered;
}

bool CSimpleSplashWnd::Create(HWND parent, std::span<const SplashArt> art) {
  if (!RegisterClassOnce() || art.empty()) return false;
  std::vector<int> art_dpis;
  for (const SplashArt& drawing : art) art_dpis.push_back(drawing.dpi);
  // With drawings for 96 and 144, a screen of 120 DPI gets the one for 96.
  m_nArtDpi = ArtSizeFor(DpiForWindow(parent), art_dpis);
  UINT bitmap_id = art.front().bitmap_id;
  for (const SplashArt& drawing : art) {
    if (drawing.dpi == m_nArtDpi) bitmap_id = drawing.bitmap_id;
  }
  // Zero for width and height, without LR_DEFAULTSIZE, loads the bitmap at its own size.
  m_bitmap.reset(static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmap_id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!m_bitmap) return false;
  BITMAP info{};
  GetObjectW(m_bitmap.get(), sizeof info, &info);
  m_bitmapSize = SIZE{info.bmWidth, info.bmHeight};

  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The picture drawn for the screen's DPI, never stretched.
  const ScreenRect rect =
      SplashWindowRect({work.left, work.top, work.right, work.bottom}, m_bitmapSize.cx, m_bitmapSize.cy);
  if (!Window::Create(0, kSplashClassName, "ZEPHRIN initizlizing ...", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                      rect.Width(), rect.Height(), parent, nullptr)) {
    m_bitmap.reset();
    return false;
  }
  SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
  ProcessQueuedMessages();
  return true;
}

void CSimpleSplashWnd::SetStatusText(const char* text) {
  // Null counts as empty text, for which OnPaint draws the picture alone.
  const std::string new_text = text ? text : "";
  if (new_text == m_statusText) return;
  m_statusText = new_text;
  if (hwnd() && IsWindowVisible(hwnd())) {
    InvalidateRect(hwnd(), nullptr, TRUE);
    // Sends WM_PAINT straight to the window, so the new text shows even if the caller does not
    // return to a loop for a while.
    UpdateWindow(hwnd());
    // WORKAROUND: Wine shows what a window painted only when its thread next
    // looks at the queue; the frame blocks right after this, so look now.
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }
}

void CSimpleSplashWnd::DestroyWindow() {
  if (!hwnd()) return;
  ShowWindow(hwnd(), SW_HIDE);
  ProcessQueuedMessages();
  Destroy();
}

void CSimpleSplashWnd::OnPaint() {
  PaintScope paint(hwnd());
  HDC dc = paint.get();
  UniqueMemoryDC memory(CreateCompatibleDC(dc));
  if (!memory) return;
  RECT client{};
  GetClientRect(hwnd(), &client);
  {
    SelectedObject bitmap(memory.get(), m_bitmap.get());
    BitBlt(dc, 0, 0, m_bitmapSize.cx, m_bitmapSize.cy, memory.get(), 0, 0, SRCCOPY);
  }
  if (m_statusText.empty()) return;

  // The band is scaled by the drawing's DPI, not the screen's, because the picture is not
  // stretched and the text has to match it.
  const ScreenRect band =
      SplashStatusBand({client.left, client.top, client.right, client.bottom}, m_nArtDpi);
  RECT band_rect{band.left, band.top, band.right, band.bottom};
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // Declared before the two objects that follow, so it is destroyed after them: a font must not be
  // deleted while a device context has it selected.
  UniqueFont font(CreateFontIndirectW(&metrics.lfMessageFont));
  SavedDC saved(dc);
  SelectedObject selected_font(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextUtf8(dc, m_statusText, &band_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

LRESULT CSimpleSplashWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    // Reports the background as erased. The bitmap covers the whole client area, and erasing first
    // would flicker.
    case WM_ERASEBKGND:
      return TRUE;
    // Leaving the proposed rectangle as it is makes the client area the whole window, the same
    // size as the bitmap.
    case WM_NCCALCSIZE:
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_CLOSE:
      return 0;
    default:
      return DefaultProc(message, wparam, lparam);
  }
}

}  // namespace stw
