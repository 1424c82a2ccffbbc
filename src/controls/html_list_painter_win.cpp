/*
 * Measures a row's height and paints the row from one set of metrics, one style and one item font.
 * Measure lays the text out on a private memory context that already holds the font, while Draw
 * works on the caller's context and paints in layers: background, grid line, check box, image,
 * text and last the focus rectangle. The widths and margins in the two must be changed together,
 * or text is cut off or leaves a gap. A new DPI replaces metrics, font and measuring context
 * together, and heights measured before it no longer fit.
 */
#include "controls/html_list_painter_win.h"

#include <shlwapi.h>

#include <cwchar>
#include <iterator>

#include "base/wide_text_win.h"
#include "controls/draw_markup_text_win.h"
#include "controls/picture_rows.h"
#include "res/resource.h"

namespace stw {
namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The check box images are drawn at this size, centred in the scaled cell.
constexpr int kCheckImageSize = 16;

// A negative height asks for that character height, without the font's internal leading.
UniqueFont MakeItemFont(int height) {
  LOGFONTW logfont{};
  logfont.lfHeight = height;
  logfont.lfWeight = FW_NORMAL;
  std::wcscpy(logfont.lfFaceName, L"Tahoma");
  return UniqueFont(CreateFontIndirectW(&logfont));
}

UniqueImageList LoadCheckImages() {
  UniqueImageList images(ImageList_Create(kCheckImageSize, kCheckImageSize, ILC_COLOR24 | ILC_MASK, 4, 4));
  UniqueBitmap strip(static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_CHECKBOXES), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  // Magenta pixels become transparent. The image list copies the strip, so the bitmap can be freed
  // on return. Draw takes image 0 as unchecked and image 1 as checked.
  if (images && strip) ImageList_AddMasked(images.get(), strip.get(), kMagenta);
  return images;
}

// The formatting mark: a grey tag with these letters.
constexpr wchar_t kFormattedTag[] = L"Aa";
constexpr COLORREF kTagFill = RGB(234, 234, 234);
constexpr COLORREF kTagInk = RGB(96, 96, 96);
// A thumbnail still being made shows as a frame of its size.
constexpr COLORREF kPlaceholderFill = RGB(238, 238, 238);
constexpr COLORREF kPlaceholderFrame = RGB(204, 204, 204);

// Uses the stock DC brush, so no brush has to be created and freed for a fill, and puts the
// context's brush colour back.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  const COLORREF previous = SetDCBrushColor(dc, colour);
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(dc, previous);
}

// Width of an image of the list plus its gap, 0 when it cannot be had.
int ImageWidth(HIMAGELIST images, int image, int gap) {
  IMAGEINFO info{};
  if (!images || ImageList_GetImageCount(images) < 1 || !ImageList_GetImageInfo(images, image, &info)) return 0;
  return info.rcImage.right - info.rcImage.left + gap;
}

}  // namespace

// The font's height comes from m_metrics, so m_metrics must stay declared before m_font.
HtmlListPainter::HtmlListPainter(int dpi)
    : m_metrics(HtmlListMetricsForDpi(dpi)), m_font(MakeItemFont(m_metrics.font_height)), m_imlCheck(LoadCheckImages()) {}

void HtmlListPainter::SetDpi(int dpi) {
  m_metrics = HtmlListMetricsForDpi(dpi);
  // A font must not be deleted while a context has it selected, so the context goes first. The
  // next Measure makes a new one with the new font.
  m_measureDC.reset();  // it holds the old font
  m_font = MakeItemFont(m_metrics.font_height);
}

PictureSize HtmlListPainter::ThumbnailSize(const HTMLLIST_ITEM& item) const {
  if (item.nKind != HLK_PICTURE || !item.picture) return {};
  return FitPicture(*item.picture, m_metrics.thumbnail_width, m_metrics.thumbnail_height);
}

PictureSize HtmlListPainter::PreviewSize(const HTMLLIST_ITEM& item) const {
  if (item.nKind != HLK_PICTURE || !item.picture) return {};
  return FitPicture(*item.picture, m_metrics.preview_width, m_metrics.preview_height);
}

// The letters are measured in the font selected in dc, so measuring and drawing agree only when
// both contexts hold the same font.
SIZE HtmlListPainter::FormattedTagSize(HDC dc) const {
  SIZE extent{};
  GetTextExtentPoint32W(dc, kFormattedTag, static_cast<int>(std::size(kFormattedTag)) - 1, &extent);
  return SIZE{extent.cx + 2 * m_metrics.tag_gap, extent.cy};
}

// Letters 12 wide with a tag_gap of 4 make a box of 20 and take 28 from the text.
int HtmlListPainter::FormattedTagRoom(HDC dc) const { return FormattedTagSize(dc).cx + 2 * m_metrics.tag_gap; }

int HtmlListPainter::Measure(const HTMLLIST_ITEM& item, int width, int page_height) {
  const int kind = item.nKind;
  if (kind != HLK_TEXT && kind != HLK_HTML && kind != HLK_PATH && kind != HLK_PICTURE) return 0;
  // With check boxes the text is measured slightly narrower than it is drawn: at 96 DPI and
  // without images, a row 300 wide is measured at 276 and drawn from 21, so at 279. The drawn text
  // then does not wrap into more lines than were measured.
  int margin = (m_dwStyle & HLS_CHECKBOXES) ? m_metrics.box_margin : m_metrics.text_gap;
  int image_width = (m_dwStyle & HLS_IMAGES) ? ImageWidth(m_pImageList, item.nImage, m_metrics.image_gap) : 0;
  if (!m_measureDC) {
    m_measureDC.reset(CreateCompatibleDC(nullptr));
    // m_measureDC stays empty after a failure, so the next call tries again.
    if (!m_measureDC) return 0;
    SelectObject(m_measureDC.get(), m_font.get());
  }
  HDC dc = m_measureDC.get();
  RECT rect{0, 0, width - margin - image_width, 0};
  // Draw takes the same room off the text's right side, which keeps the line breaks the same.
  if (item.bFormatted) rect.right -= FormattedTagRoom(dc);
  const std::string& text = item.text();
  switch (kind) {
    case HLK_PICTURE:
      DrawTextUtf8(dc, text, &rect, DT_CALCRECT | DT_SINGLELINE);
      return PictureRowHeight(ThumbnailSize(item), rect.bottom - rect.top, m_metrics.height_pad);
    case HLK_TEXT:
      DrawPlainText(dc, text, item.marks, &rect, DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK);
      break;
    case HLK_HTML:
      rect.bottom = page_height;
      DrawMarkupText(dc, text.data(), static_cast<int>(text.size()), &rect,
                     DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK);
      break;
    default:
      // WORKAROUND: Wine's DrawText measures a DT_VCENTER line in an empty
      // rectangle as half its height; centring means nothing when measuring.
      DrawTextUtf8(dc, text, &rect, DT_CALCRECT | DT_SINGLELINE);
      break;
  }
  return rect.bottom - rect.top + m_metrics.height_pad;
}

// Uses the same vertical centring as the check box in Draw, so the two must change together. At 96
// DPI a row from 0 to 40 gives top 20 - 8 = 12 and left 3, so the hit area is 3..18 by 12..27.
RECT HtmlListPainter::CheckBoxHit(const RECT& row) const {
  const int top = row.top + (row.bottom - row.top) / 2 - m_metrics.box_size / 2;
  const int left = row.left + m_metrics.box_left;
  return RECT{left, top, left + m_metrics.box_hit, top + m_metrics.box_hit};
}

void HtmlListPainter::DrawFormattedTag(HDC dc, const RECT& row) const {
  const SIZE size = FormattedTagSize(dc);
  const int top = row.top + m_metrics.text_gap;
  const int right = row.right - m_metrics.tag_gap;
  const RECT tag{right - size.cx, top, right, top + size.cy};
  FillSolid(dc, tag, kTagFill);
  const COLORREF previous = SetTextColor(dc, kTagInk);
  RECT letters = tag;
  DrawTextW(dc, kFormattedTag, -1, &letters, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  SetTextColor(dc, previous);
}

void HtmlListPainter::DrawPicture(HDC dc, const RECT& area, const HTMLLIST_ITEM& item,
                                  const DibPicture* thumbnail) const {
  const PictureSize size = ThumbnailSize(item);
  const int left = area.left;
  const int top = area.top + (area.bottom - area.top - size.height) / 2;
  if (thumbnail) {
    thumbnail->Draw(dc, left, top);
  } else if (size.width > 0) {
    RECT frame{left, top, left + size.width, top + size.height};
    // Filling the whole frame and then the inside, one pixel smaller on each side, leaves a
    // one-pixel border.
    FillSolid(dc, frame, kPlaceholderFrame);
    InflateRect(&frame, -1, -1);
    FillSolid(dc, frame, kPlaceholderFill);
  }
  RECT text = area;
  // A picture without a size takes no width and no gap, so its text starts at the area's left.
  text.left = left + size.width + (size.width > 0 ? m_metrics.image_gap : 0);
  DrawTextUtf8(dc, item.text(), &text, DT_SINGLELINE | DT_VCENTER);
}

// The caller must have selected font() into dc: it is not selected here, and in another font the
// text would not fit the height from Measure.
void HtmlListPainter::Draw(HDC dc, const RECT& rect, const HTMLLIST_ITEM& item, bool selected, bool focused,
                           const DibPicture* thumbnail) const {
  RECT clip{};
  GetClipBox(dc, &clip);
  // Both rectangles are in logical coordinates. A row outside the clip box is skipped before
  // anything is drawn.
  if (clip.top > rect.bottom || clip.bottom < rect.top) return;

  FillSolid(dc, rect, selected ? m_crSelected : RGB(255, 255, 255));

  RECT area = rect;
  if (m_dwStyle & HLS_GRIDLINES) DrawEdge(dc, &area, EDGE_ETCHED, BF_LEFT | BF_BOTTOM);

  int height = rect.bottom - rect.top;
  int x = rect.left;
  if (m_dwStyle & HLS_CHECKBOXES) {
    // The image keeps its 16 pixels in a larger cell: a cell of 32 gives an inset of 8 on each
    // side.
    const int inset = (m_metrics.box_size - kCheckImageSize) / 2;
    ImageList_Draw(m_imlCheck.get(), item.bChecked ? 1 : 0, dc, rect.left + m_metrics.box_left + inset,
                   rect.top + height / 2 - m_metrics.box_size / 2 + inset, ILD_TRANSPARENT);
    x = rect.left + m_metrics.after_box;
  }
  int image_width = 0;
  IMAGEINFO first_image{};
  // The query fails for an empty image list; then no image is drawn and the text gets no extra
  // indent.
  if ((m_dwStyle & HLS_IMAGES) && m_pImageList && ImageList_GetImageInfo(m_pImageList, 0, &first_image)) {
    // Image 0's size stands for every image of the list.
    image_width = first_image.rcImage.right - first_image.rcImage.left;
    int image_height = first_image.rcImage.bottom - first_image.rcImage.top;
    ImageList_Draw(m_pImageList, item.nImage, dc, x + m_metrics.image_left, rect.top + height / 2 - image_height / 2,
                   ILD_TRANSPARENT);
  }

  COLORREF previous_color = SetTextColor(dc, RGB(0, 0, 0));
  RECT text_rect = rect;
  // At 96 DPI, with check boxes and images 16 wide, the image covers 24 to 40 and the text starts
  // at 16 + 10 + 21 = 47.
  text_rect.left = rect.left + (image_width != 0 ? image_width + m_metrics.image_gap : 0) +
                   ((m_dwStyle & HLS_CHECKBOXES) ? m_metrics.text_after_box : m_metrics.text_gap);
  // The top gap of 5 is half of the height_pad of 10 that Measure adds, so measured text has equal
  // space above and below. A fixed height has no such padding to count on, so its text gets the
  // full row.
  text_rect.top = item.bFixedHeight ? rect.top : rect.top + m_metrics.text_gap;
  if (item.bFormatted) {
    DrawFormattedTag(dc, rect);
    text_rect.right -= FormattedTagRoom(dc);
  }
  const std::string& text = item.text();
  switch (item.nKind) {
    case HLK_PICTURE:
      // Centred in the whole row, as a path's line is.
      DrawPicture(dc, RECT{text_rect.left, rect.top, text_rect.right, rect.bottom}, item, thumbnail);
      break;
    case HLK_TEXT:
      DrawPlainText(dc, text, item.marks, &text_rect, DT_WORDBREAK);
      break;
    case HLK_HTML:
      DrawMarkupText(dc, text.data(), static_cast<int>(text.size()), &text_rect, DT_WORDBREAK);
      break;
    case HLK_PATH:
      // At most MAX_PATH - 1 characters, so the copy with its terminator fits the buffer. The path
      // is shortened in place, and wide stays whole for when that fails.
      if (const std::wstring wide = Widen(text); wide.size() < MAX_PATH) {
        wchar_t shortened[MAX_PATH];
        std::wmemcpy(shortened, wide.c_str(), wide.size() + 1);
        bool fits = PathCompactPathW(dc, shortened, static_cast<UINT>(text_rect.right - text_rect.left));
        DrawTextW(dc, fits ? shortened : wide.c_str(), -1, &text_rect, DT_SINGLELINE | DT_VCENTER);
      } else {
        // Longer than a path buffer: DrawText shortens it the same way.
        DrawTextUtf8(dc, text, &text_rect, DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS);
      }
      break;
    default:
      break;
  }
  SetTextColor(dc, previous_color);

  // Drawn last, since the background fill would cover it. It is an XOR drawing, so a second call
  // on the same pixels would erase it.
  if (focused && selected) DrawFocusRect(dc, &rect);
}

}  // namespace stw
