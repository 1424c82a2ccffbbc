#include "framework/toolbar_win.h"

#include <commctrl.h>

#include <vector>

#include "framework/dpi.h"
#include "framework/dpi_win.h"
#include "framework/wide_text_win.h"

namespace stw {
namespace {

// The images drawn at the size the screen needs. Each source pixel becomes
// a block of pixels, so the transparent colour stays exact at the edges.
UniqueBitmap ScaledStrip(HBITMAP strip, int width, int height) {
  BITMAP info{};
  GetObjectW(strip, sizeof info, &info);
  WindowDC screen(nullptr);
  UniqueMemoryDC from(CreateCompatibleDC(screen.get()));
  UniqueMemoryDC to(CreateCompatibleDC(screen.get()));
  UniqueBitmap scaled(CreateCompatibleBitmap(screen.get(), width, height));
  if (!from || !to || !scaled) return {};
  SelectedObject source(from.get(), strip);
  SelectedObject target(to.get(), scaled.get());
  SetStretchBltMode(to.get(), COLORONCOLOR);
  StretchBlt(to.get(), 0, 0, width, height, from.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  return scaled;
}

}  // namespace

ToolBar::~ToolBar() {
  // The bar is a child of the frame and goes with it; only the image list is ours.
  if (hwnd_ && IsWindow(hwnd_)) SendMessageW(hwnd_, TB_SETIMAGELIST, 0, 0);
}

bool ToolBar::Create(HWND parent, UINT id, UINT bitmap_id, int image_size, COLORREF transparent,
                     std::span<const unsigned> buttons, const char* window_text) {
  UniqueBitmap bitmap(static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmap_id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!bitmap) return false;
  BITMAP info{};
  GetObjectW(bitmap.get(), sizeof info, &info);
  const int image_count = info.bmWidth / image_size;
  const int shown_size = ScaleForDpi(image_size, DpiForWindow(parent));
  if (shown_size != image_size) bitmap = ScaledStrip(bitmap.get(), image_count * shown_size, shown_size);
  if (!bitmap) return false;
  images_.reset(ImageList_Create(shown_size, shown_size, ILC_COLOR24 | ILC_MASK, image_count, 0));
  if (!images_ || ImageList_AddMasked(images_.get(), bitmap.get(), transparent) < 0) return false;

  hwnd_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, Widen(window_text).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE |
                              CCS_TOP | CCS_NODIVIDER,
                          0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                          GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) return false;
  SendMessageW(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(hwnd_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.get()));

  std::vector<TBBUTTON> entries;
  int image = 0;
  for (unsigned command : buttons) {
    TBBUTTON button{};
    if (command == kToolBarSeparator) {
      button.fsStyle = BTNS_SEP;
    } else {
      button.iBitmap = image < image_count ? image : I_IMAGENONE;
      ++image;
      button.idCommand = static_cast<int>(command);
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = BTNS_BUTTON;
    }
    entries.push_back(button);
  }
  SendMessageW(hwnd_, TB_ADDBUTTONSW, entries.size(), reinterpret_cast<LPARAM>(entries.data()));
  SendMessageW(hwnd_, TB_AUTOSIZE, 0, 0);
  buttons_ = buttons;
  return true;
}

int ToolBar::Layout() {
  if (!hwnd_) return 0;
  SendMessageW(hwnd_, TB_AUTOSIZE, 0, 0);
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  return rect.bottom - rect.top;
}

void ToolBar::SetButtonState(unsigned id, const CommandState& state) {
  const LRESULT old_state = SendMessageW(hwnd_, TB_GETSTATE, id, 0);
  if (old_state == -1) return;
  LRESULT new_state = old_state & ~(TBSTATE_ENABLED | TBSTATE_CHECKED);
  if (state.enabled) new_state |= TBSTATE_ENABLED;
  if (state.checked) new_state |= TBSTATE_CHECKED;
  // Only real changes: a repaint of the bar on every idle turn would flicker.
  if (new_state != old_state) SendMessageW(hwnd_, TB_SETSTATE, id, MAKELPARAM(new_state, 0));
}

}  // namespace stw
