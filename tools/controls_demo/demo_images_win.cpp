/*
 * Paints one picture into a memory bitmap with plain GDI fills and adds it to a new image list,
 * with magenta as the colour that becomes transparent. The caller owns the list.
 */
#include "demo_images_win.h"

namespace stw::demo {

UniqueImageList MakeNoteImages() {
  constexpr int kSize = 20;
  UniqueImageList images(ImageList_Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, 1, 1));
  WindowDC screen(nullptr);
  UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
  UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), kSize, kSize));
  {
    SelectedObject selected(dc.get(), bitmap.get());
    auto fill = [&](int left, int top, int right, int bottom, COLORREF colour) {
      RECT rect{left, top, right, bottom};
      SetDCBrushColor(dc.get(), colour);
      FillRect(dc.get(), &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    };
    fill(0, 0, kSize, kSize, RGB(255, 0, 255));
    fill(3, 1, 17, 19, RGB(70, 90, 120));
    // One pixel smaller on each side than the fill before, which leaves that one visible as a
    // border.
    fill(4, 2, 16, 18, RGB(255, 250, 220));
    for (int y = 5; y < 17; y += 3) fill(6, y, 14, y + 1, RGB(120, 140, 170));
  }
  // The block above has ended, so the bitmap is no longer selected into dc, as ImageList_AddMasked
  // requires.
  ImageList_AddMasked(images.get(), bitmap.get(), RGB(255, 0, 255));
  return images;
}

}  // namespace stw::demo
