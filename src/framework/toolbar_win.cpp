/*
 * Builds a comctl32 tool bar from ready-drawn bitmap strips and keeps its images and button states
 * current. Create and ApplyDpi both go through LoadImages, which picks the strip for the DPI, cuts
 * it into an image list and records the image size and count they use next. The control is merely
 * lent the list, and images_ owns it, so a replacement reaches the control before the old list is
 * freed. The art and button tables are kept as spans: the caller's arrays must outlive the bar.
 */
#include "framework/toolbar_win.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/dpi.h"
#include "framework/dpi_win.h"
#include "base/wide_text_win.h"

namespace stw {

ToolBar::~ToolBar() {
  // The bar is a child of the frame and goes with it; only the image list is ours.
  if (hwnd_ && IsWindow(hwnd_)) SendMessageW(hwnd_, TB_SETIMAGELIST, 0, 0);
}

UniqueImageList ToolBar::LoadImages(int dpi) {
  std::vector<int> sizes;
  for (const ToolBarArt& art : art_) sizes.push_back(art.size);
  const int size = ArtSizeFor(ScaleForDpi(art_.front().size, dpi), sizes);
  const ToolBarArt& art = *std::find_if(art_.begin(), art_.end(), [size](const ToolBarArt& a) { return a.size == size; });
  UniqueBitmap bitmap(static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(art.bitmap_id),
                                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!bitmap) return {};
  BITMAP info{};
  GetObjectW(bitmap.get(), sizeof info, &info);
  // The strip's width gives the number of images: 160 pixels at size 16 make 10.
  const int count = info.bmWidth / size;
  UniqueImageList images(ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, count, 0));
  if (!images || ImageList_AddMasked(images.get(), bitmap.get(), transparent_) < 0) return {};
  // Recorded after the last step that can fail, so a failed reload leaves the old size and count
  // beside the old list.
  image_size_ = size;
  image_count_ = count;
  return images;
}

bool ToolBar::Create(HWND parent, UINT id, std::span<const ToolBarArt> art, COLORREF transparent,
                     std::span<const unsigned> buttons, const char* window_text) {
  if (art.empty()) return false;
  art_ = art;
  transparent_ = transparent;
  images_ = LoadImages(DpiForWindow(parent));
  if (!images_) return false;

  hwnd_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, Widen(window_text).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE |
                              CCS_TOP | CCS_NODIVIDER,
                          0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                          GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) return false;
  // The control must know the size of TBBUTTON before buttons are added.
  SendMessageW(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(hwnd_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.get()));

  std::vector<TBBUTTON> entries;
  int image = 0;
  for (unsigned command : buttons) {
    TBBUTTON button{};
    if (command == kToolBarSeparator) {
      button.fsStyle = BTNS_SEP;
    } else {
      // The image index moves on for buttons and not for separators: commands 10, 0, 20 take
      // images 0 and 1. Buttons beyond the last image get none.
      button.iBitmap = image < image_count_ ? image : I_IMAGENONE;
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

bool ToolBar::ApplyDpi() {
  if (!hwnd_) return false;
  UniqueImageList images = LoadImages(DpiForWindow(hwnd_));
  if (!images) return false;
  SendMessageW(hwnd_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.get()));
  // The move frees the old list, so it must follow TB_SETIMAGELIST.
  images_ = std::move(images);
  SendMessageW(hwnd_, TB_SETBITMAPSIZE, 0, MAKELPARAM(image_size_, image_size_));
  // The buttons take the size of the new images and their padding.
  SendMessageW(hwnd_, TB_SETBUTTONSIZE, 0, MAKELPARAM(0, 0));
  SendMessageW(hwnd_, TB_AUTOSIZE, 0, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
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
  // Just these two bits are replaced; others, such as TBSTATE_WRAP, stay as the control set them.
  // An enabled button (4) whose command becomes disabled and checked goes to 1.
  LRESULT new_state = old_state & ~(TBSTATE_ENABLED | TBSTATE_CHECKED);
  if (state.enabled) new_state |= TBSTATE_ENABLED;
  if (state.checked) new_state |= TBSTATE_CHECKED;
  // Only real changes: a repaint of the bar on every idle turn would flicker.
  if (new_state != old_state) SendMessageW(hwnd_, TB_SETSTATE, id, MAKELPARAM(new_state, 0));
}

}  // namespace stw
