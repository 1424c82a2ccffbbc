#pragma once
// How one row of the HTML list control looks: its background, grid line,
// check box, image and text, and the height its text needs at a width.
// The one place that draws and measures a row, so that both agree.

#include <windows.h>
#include <commctrl.h>

#include "controls/html_list_metrics.h"
#include "controls/html_list_source.h"
#include "framework/dib_picture_win.h"
#include "framework/handles_win.h"

namespace stw {

class HtmlListPainter {
 public:
  explicit HtmlListPainter(int dpi);

  // Sizes and font for a DPI.
  void SetDpi(int dpi);
  const HtmlListMetrics& metrics() const { return m_metrics; }
  HFONT font() const { return m_font.get(); }

  void SetStyle(DWORD style) { m_dwStyle = style; }
  DWORD style() const { return m_dwStyle; }
  // The caller keeps the image list alive while rows are drawn.
  void SetImageList(HIMAGELIST images) { m_pImageList = images; }
  HIMAGELIST image_list() const { return m_pImageList; }

  // The height of the item's text at `width` plus the row's padding; 0 for
  // an unknown kind. Mark-up is laid out within `page_height`. A picture
  // row is as high as its thumbnail or its size text.
  int Measure(const HTMLLIST_ITEM& item, int width, int page_height);
  // Paints the row in `rect` (the context's logical coordinates), with the
  // focus rectangle when the row is selected in a focused list. A picture
  // row shows `thumbnail`, or a placeholder of its size while it is made.
  void Draw(HDC dc, const RECT& rect, const HTMLLIST_ITEM& item, bool selected, bool focused,
            const DibPicture* thumbnail = nullptr) const;
  // The size of a picture item's thumbnail in the row, and of its larger
  // preview; 0 x 0 for an item that is no readable picture.
  PictureSize ThumbnailSize(const HTMLLIST_ITEM& item) const;
  PictureSize PreviewSize(const HTMLLIST_ITEM& item) const;
  // The part of a row's check box that a click toggles.
  RECT CheckBoxHit(const RECT& row) const;

 private:
  // The mark at the end of a formatted text's row: its box's size, the
  // width it takes from the text (the box and a gap each side), and the box
  // drawn at the top right of `row`.
  SIZE FormattedTagSize(HDC dc) const;
  int FormattedTagRoom(HDC dc) const;
  void DrawFormattedTag(HDC dc, const RECT& row) const;
  void DrawPicture(HDC dc, const RECT& area, const HTMLLIST_ITEM& item, const DibPicture* thumbnail) const;

  HtmlListMetrics m_metrics;
  UniqueFont m_font;
  COLORREF m_crSelected = RGB(127, 202, 254);
  DWORD m_dwStyle = 0;
  UniqueImageList m_imlCheck;
  HIMAGELIST m_pImageList = nullptr;
  // Heights are measured on one memory context with m_font selected, made
  // at the first measurement and kept (declared after m_font: deleted first).
  UniqueMemoryDC m_measureDC;
};

}  // namespace stw
