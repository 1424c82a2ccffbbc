#include "controls/html_list_ctrl_win.h"

#include <shlwapi.h>

#include <cstring>
#include <cwchar>
#include <memory>

#include "controls/draw_markup_text_win.h"
#include "controls/mem_dc_win.h"
#include "framework/wide_text_win.h"
#include "res/resource.h"

namespace stw {
namespace {

const char kClassName[] = "StwHTMLListCtrl";
// Posted after insertions: the scroll bar is drawn once for a whole refill.
constexpr UINT kRedrawScrollBar = WM_USER + 1;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

UniqueFont MakeItemFont() {
  LOGFONTA logfont{};
  logfont.lfHeight = -11;
  logfont.lfWeight = FW_NORMAL;
  std::strcpy(logfont.lfFaceName, "Tahoma");
  return UniqueFont(CreateFontIndirectA(&logfont));
}

UniqueImageList LoadCheckImages() {
  UniqueImageList images(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 4));
  UniqueBitmap strip(static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_CHECKBOXES), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (images && strip) ImageList_AddMasked(images.get(), strip.get(), kMagenta);
  return images;
}

// Width of an image of the list plus its gap, 0 when it cannot be had.
int ImageWidth(HIMAGELIST images, int image) {
  IMAGEINFO info{};
  if (!images || ImageList_GetImageCount(images) < 1 || !ImageList_GetImageInfo(images, image, &info)) return 0;
  return info.rcImage.right - info.rcImage.left + 10;
}

}  // namespace

CHTMLListCtrl::CHTMLListCtrl()
    : m_items([this](const std::string& text, int kind, int image) {
        return CalcItemHeight(text, kind, image, m_nClientWidth);
      }),
      m_font(MakeItemFont()),
      m_imlCheck(LoadCheckImages()) {}

CHTMLListCtrl::~CHTMLListCtrl() { Destroy(); }

bool CHTMLListCtrl::Create(HWND parent, const RECT& rect, UINT id, DWORD style) {
  WNDCLASSEXA window_class{};
  window_class.style = CS_DBLCLKS;
  window_class.lpszClassName = kClassName;
  if (!RegisterWindowClass(window_class)) return false;
  m_nCtrlID = id;
  if (!Window::Create(0, kClassName, "HTMLListCtrl", style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)))) {
    return false;
  }
  // Items are measured against the client area (the rectangle less border
  // and scroll bar), as every later resize does.
  RECT client{};
  GetClientRect(hwnd(), &client);
  m_nClientWidth = client.right;
  m_nClientHeight = client.bottom;
  m_items.SetWidth(m_nClientWidth);
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
  return true;
}

void CHTMLListCtrl::SetListStyle(DWORD style) {
  m_dwStyle = style;
  m_items.ForgetMeasurements();
  RecalcHeights();
  UpdateScrollRange();
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void CHTMLListCtrl::SetImageList(HIMAGELIST images) {
  m_pImageList = images;
  m_items.ForgetMeasurements();
}

int CHTMLListCtrl::InsertItem(const std::string& text, int image, int kind, int height) {
  int index = m_items.Insert(text, image, kind, height);
  // Drawing the bar at every insertion costs a frame redraw each (tens of
  // milliseconds under Wine): the range is set now, the bar drawn once later.
  UpdateScrollRange(false);
  if (hwnd() && !m_bScrollBarRedrawPending) {
    m_bScrollBarRedrawPending = PostMessageA(hwnd(), kRedrawScrollBar, 0, 0) != FALSE;
  }
  return index;
}

bool CHTMLListCtrl::DeleteItem(int index) {
  if (!m_items.Delete(index)) return false;
  if (m_nSelected == index) m_nSelected = -1;
  UpdateScrollRange();
  InvalidateRect(hwnd(), nullptr, FALSE);
  return true;
}

void CHTMLListCtrl::DeleteAllItems() { m_items.DeleteAll(); }

std::string CHTMLListCtrl::GetItemText(int index) const {
  const HTMLLIST_ITEM* item = m_items.Find(index);
  return item ? item->text() : std::string();
}

void CHTMLListCtrl::SetItemText(int index, const std::string& text, bool recalc) {
  if (!m_items.Find(index)) return;
  if (!recalc) InvalidateItem(index, FALSE);
  m_items.SetText(index, text, recalc);
  if (recalc) InvalidateRect(hwnd(), nullptr, FALSE);
}

int CHTMLListCtrl::GetItemHeight(int index) const {
  const HTMLLIST_ITEM* item = m_items.Find(index);
  return item ? item->nHeight : 0;
}

RECT CHTMLListCtrl::ItemRect(int index) const {
  int top = m_nPaintedTop + m_items.Top(index) - m_nPaintedScroll;
  return RECT{m_nPaintedLeft, top, m_nPaintedRight, top + m_items.Find(index)->nHeight};
}

bool CHTMLListCtrl::GetItemRect(int index, RECT* rect) const {
  if (!m_items.Find(index)) return false;
  *rect = ItemRect(index);
  return true;
}

int CHTMLListCtrl::HitTest(POINT point, BOOL* outside) const {
  int index = -1;
  if (point.x >= m_nPaintedLeft && point.x < m_nPaintedRight) {
    index = m_items.ItemAt(point.y - m_nPaintedTop + m_nPaintedScroll);
  }
  if (outside) *outside = index < 0 ? TRUE : FALSE;
  return index < 0 ? 0 : index;
}

void CHTMLListCtrl::SetSelectedItem(int index) {
  m_nSelected = index;
  EnsureVisible(index);
  InvalidateRect(hwnd(), nullptr, FALSE);
  if (m_items.Find(index)) Notify(HLN_SELCHANGED, index);
}

void CHTMLListCtrl::EnsureVisible(int index) {
  const HTMLLIST_ITEM* item = m_items.Find(index);
  if (!item) return;
  auto pos = EnsureVisiblePosition(m_items.Top(index), item->nHeight, ScrollPosition(), m_nClientHeight);
  if (!pos) return;
  SetScrollPosition(*pos, true);
  InvalidateRect(hwnd(), nullptr, FALSE);
}

BOOL CHTMLListCtrl::GetItemCheck(int index) const {
  const HTMLLIST_ITEM* item = m_items.Find(index);
  return item && item->bChecked ? TRUE : FALSE;
}

void CHTMLListCtrl::SetItemCheck(int index, BOOL checked) {
  HTMLLIST_ITEM* item = m_items.Find(index);
  if (!item) return;
  item->bChecked = checked != FALSE;
  InvalidateItem(index, FALSE);
}

int CHTMLListCtrl::CalcItemHeight(const std::string& text, int kind, int image, int width) {
  if (kind != HLK_TEXT && kind != HLK_HTML && kind != HLK_PATH) return 0;
  int margin = (m_dwStyle & HLS_CHECKBOXES) ? 24 : 5;
  int image_width = (m_dwStyle & HLS_IMAGES) ? ImageWidth(m_pImageList, image) : 0;
  if (!m_measureDC) {
    m_measureDC.reset(CreateCompatibleDC(nullptr));
    if (!m_measureDC) return 0;
    SelectObject(m_measureDC.get(), m_font.get());
  }
  HDC dc = m_measureDC.get();
  RECT rect{0, 0, width - margin - image_width, 0};
  int length = static_cast<int>(text.size());
  switch (kind) {
    case HLK_TEXT:
      DrawTextUtf8(dc, text, &rect, DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK);
      break;
    case HLK_HTML:
      rect.bottom = m_nClientHeight;
      DrawMarkupText(dc, text.data(), length, &rect, DT_CALCRECT | DT_EXTERNALLEADING | DT_WORDBREAK);
      break;
    default:
      // WORKAROUND: Wine's DrawText measures a DT_VCENTER line in an empty
      // rectangle as half its height; centring means nothing when measuring.
      DrawTextUtf8(dc, text, &rect, DT_CALCRECT | DT_SINGLELINE);
      break;
  }
  return rect.bottom - rect.top + 10;
}

void CHTMLListCtrl::RecalcHeights() { m_items.Recalc(); }

void CHTMLListCtrl::UpdateScrollRange(bool redraw) {
  if (!hwnd()) return;
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, m_items.TotalHeight(), static_cast<UINT>(m_nClientHeight),
                  0, 0};
  SetScrollInfo(hwnd(), SB_VERT, &info, redraw ? TRUE : FALSE);
}

int CHTMLListCtrl::ScrollPosition() const {
  SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd(), SB_VERT, &info);
  return info.nPos;
}

void CHTMLListCtrl::SetScrollPosition(int pos, bool redraw) {
  SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd(), SB_VERT, &info, redraw ? TRUE : FALSE);
}

void CHTMLListCtrl::Notify(UINT code, int index) {
  HTMLLIST_NOTIFY notify{};
  notify.hdr.hwndFrom = hwnd();
  notify.hdr.idFrom = m_nCtrlID;
  notify.hdr.code = code;
  notify.nItem = -1;
  notify.sText = "";
  // Holds the text while the parent looks at it, even if it deletes the item.
  std::shared_ptr<const std::string> text;
  if (const HTMLLIST_ITEM* item = m_items.Find(index)) {
    text = item->sText;
    notify.nItem = index;
    notify.sText = text->c_str();
    notify.lData = item->lData;
    notify.bChecked = item->bChecked ? TRUE : FALSE;
  }
  SendMessageA(GetParent(hwnd()), WM_NOTIFY, m_nCtrlID, reinterpret_cast<LPARAM>(&notify));
}

void CHTMLListCtrl::InvalidateItem(int index, BOOL erase) {
  RECT rect{};
  if (GetItemRect(index, &rect)) InvalidateRect(hwnd(), &rect, erase);
}

void CHTMLListCtrl::DrawItem(HDC dc, const RECT& rect, const HTMLLIST_ITEM& item, BOOL selected) {
  RECT clip{};
  GetClipBox(dc, &clip);
  if (clip.top > rect.bottom || clip.bottom < rect.top) return;

  COLORREF previous_brush = SetDCBrushColor(dc, selected ? m_crSelected : RGB(255, 255, 255));
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(dc, previous_brush);

  RECT area = rect;
  if (m_dwStyle & HLS_GRIDLINES) DrawEdge(dc, &area, EDGE_ETCHED, BF_LEFT | BF_BOTTOM);

  int height = rect.bottom - rect.top;
  int x = rect.left;
  if (m_dwStyle & HLS_CHECKBOXES) {
    ImageList_Draw(m_imlCheck.get(), item.bChecked ? 1 : 0, dc, rect.left + 3, rect.top + height / 2 - 8,
                   ILD_TRANSPARENT);
    x = rect.left + 19;
  }
  int image_width = 0;
  IMAGEINFO first_image{};
  if ((m_dwStyle & HLS_IMAGES) && m_pImageList && ImageList_GetImageInfo(m_pImageList, 0, &first_image)) {
    // Image 0's size stands for every image of the list.
    image_width = first_image.rcImage.right - first_image.rcImage.left;
    int image_height = first_image.rcImage.bottom - first_image.rcImage.top;
    ImageList_Draw(m_pImageList, item.nImage, dc, x + 5, rect.top + height / 2 - image_height / 2, ILD_TRANSPARENT);
  }

  COLORREF previous_color = SetTextColor(dc, RGB(0, 0, 0));
  RECT text_rect = rect;
  text_rect.left = rect.left + (image_width != 0 ? image_width + 10 : 0) + ((m_dwStyle & HLS_CHECKBOXES) ? 21 : 5);
  text_rect.top = item.bFixedHeight ? rect.top : rect.top + 5;
  const std::string& text = item.text();
  int length = static_cast<int>(text.size());
  switch (item.nKind) {
    case HLK_TEXT:
      DrawTextUtf8(dc, text, &text_rect, DT_WORDBREAK);
      break;
    case HLK_HTML:
      DrawMarkupText(dc, text.data(), length, &text_rect, DT_WORDBREAK);
      break;
    case HLK_PATH:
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

  if (m_bFocused && selected) DrawFocusRect(dc, &rect);
}

void CHTMLListCtrl::OnPaint() {
  PaintScope paint(hwnd());
  CMemDC memory(paint.get());
  HDC dc = memory.get();
  SelectedObject font(dc, m_font.get());
  int previous_mode = SetBkMode(dc, TRANSPARENT);

  RECT client{};
  GetClientRect(hwnd(), &client);
  m_nPaintedScroll = ScrollPosition();
  m_nPaintedLeft = client.left;
  m_nPaintedRight = client.right;
  m_nPaintedTop = client.top;

  // Only the items that meet the clip box are visited.
  const RECT& clip = memory.area();
  for (int i = m_items.FirstEndingAtOrBelow(clip.top - client.top + m_nPaintedScroll); i < m_items.Count(); ++i) {
    RECT rect = ItemRect(i);
    if (rect.top > clip.bottom) break;
    DrawItem(dc, rect, *m_items.Find(i), i == m_nSelected ? TRUE : FALSE);
  }
  SetBkMode(dc, previous_mode);
}

void CHTMLListCtrl::OnSize() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  m_nClientWidth = client.right;
  m_items.SetWidth(m_nClientWidth);
  m_nClientHeight = client.bottom;
  RecalcHeights();
  UpdateScrollRange();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

LRESULT CHTMLListCtrl::OnVScroll(WPARAM wparam, LPARAM lparam) {
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd(), SB_VERT, &info);
  int limit = ScrollLimit(info.nMax, static_cast<int>(info.nPage));
  int pos = info.nPos;
  bool redraw = true;
  switch (LOWORD(wparam)) {
    case SB_LINEUP:
    case SB_PAGEUP:
    case SB_LINEDOWN:
    case SB_PAGEDOWN: {
      bool up = LOWORD(wparam) == SB_LINEUP || LOWORD(wparam) == SB_PAGEUP;
      auto step = ScrollStep(pos, limit, up);
      if (!step) return 0;  // at the end already: no repaint either
      pos = *step;
      break;
    }
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      HWND bar = reinterpret_cast<HWND>(lparam);
      SCROLLINFO track{sizeof(track), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(bar ? bar : hwnd(), bar ? SB_CTL : SB_VERT, &track);
      pos = track.nTrackPos;
      redraw = LOWORD(wparam) == SB_THUMBPOSITION;
      break;
    }
    default:
      break;
  }
  SetScrollPosition(pos, redraw);
  InvalidateRect(hwnd(), nullptr, TRUE);
  UpdateWindow(hwnd());
  return DefaultProc(WM_VSCROLL, wparam, lparam);
}

LRESULT CHTMLListCtrl::OnMouseWheel(WPARAM wparam, LPARAM lparam) {
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd(), SB_VERT, &info);
  int limit = ScrollLimit(info.nMax, static_cast<int>(info.nPage));
  SetScrollPosition(WheelPosition(info.nPos, limit, GET_WHEEL_DELTA_WPARAM(wparam)), true);
  InvalidateRect(hwnd(), nullptr, TRUE);
  UpdateWindow(hwnd());
  return DefaultProc(WM_MOUSEWHEEL, wparam, lparam);
}

void CHTMLListCtrl::OnLButtonDown(POINT point) {
  SetFocus(hwnd());
  Notify(HLN_LBUTTONDOWN, -1);
  m_nSelected = -1;
  BOOL outside = TRUE;
  int hit = HitTest(point, &outside);
  if (!outside) {
    RECT rect = ItemRect(hit);
    int box_top = rect.top + (rect.bottom - rect.top) / 2 - 8;
    RECT box{rect.left + 3, box_top, rect.left + 18, box_top + 15};
    if ((m_dwStyle & HLS_CHECKBOXES) && PtInRect(&box, point)) {
      HTMLLIST_ITEM* item = m_items.Find(hit);
      item->bChecked = !item->bChecked;
      Notify(HLN_CHECKCHANGED, hit);
    }
    Notify(HLN_SELCHANGED, hit);
    m_nSelected = hit;
  } else {
    Notify(HLN_SELCHANGED, -1);
  }
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void CHTMLListCtrl::OnKeyDown(WPARAM key) {
  if (key == VK_UP || key == VK_DOWN) {
    int count = m_items.Count();
    m_nSelected = key == VK_UP ? SelectionAfterUp(m_nSelected, count) : SelectionAfterDown(m_nSelected, count);
    EnsureVisible(m_nSelected);
    InvalidateRect(hwnd(), nullptr, FALSE);
    if (m_items.Find(m_nSelected)) Notify(HLN_SELCHANGED, m_nSelected);
  } else if (key == VK_SPACE && (m_dwStyle & HLS_CHECKBOXES) && m_items.Find(m_nSelected)) {
    SetItemCheck(m_nSelected, !GetItemCheck(m_nSelected));
    Notify(HLN_CHECKCHANGED, m_nSelected);
  }
}

LRESULT CHTMLListCtrl::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SIZE: {
      LRESULT result = DefaultProc(message, wparam, lparam);
      OnSize();
      return result;
    }
    case WM_VSCROLL:
      return OnVScroll(wparam, lparam);
    case WM_MOUSEWHEEL:
      return OnMouseWheel(wparam, lparam);
    case WM_LBUTTONDOWN:
      OnLButtonDown(POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      break;
    case WM_RBUTTONDOWN:
      Notify(HLN_RBUTTONDOWN, -1);
      break;
    case WM_LBUTTONDBLCLK:
      Notify(HLN_DBLCLK, -1);
      break;
    case WM_KEYDOWN:
      OnKeyDown(wparam);
      break;
    case kRedrawScrollBar:
      m_bScrollBarRedrawPending = false;
      UpdateScrollRange(true);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETCURSOR:
      SetCursor(LoadCursorA(nullptr, IDC_ARROW));
      return TRUE;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      LRESULT result = DefaultProc(message, wparam, lparam);
      m_bFocused = message == WM_SETFOCUS;
      InvalidateItem(m_nSelected, TRUE);
      return result;
    }
    default:
      break;
  }
  return DefaultProc(message, wparam, lparam);
}

}  // namespace stw
