/*
 * Runs a scrolling list window whose rows have different heights and are read from an
 * HtmlListSource when needed, not stored. m_items holds heights and offsets, m_painter measures
 * and draws, and m_thumbnails supplies scaled pictures. After changing its data the source's owner
 * reports it through SetItemCount or the Items... calls, which adjust heights, selection and
 * scroll range and request a repaint. Painting measures the rows it meets and records the scroll
 * position it used; hit tests and row rectangles work from that record. User actions go to the
 * parent as WM_NOTIFY messages.
 */
#include "controls/html_list_ctrl_win.h"

#include <optional>

#include "controls/markup_plain_text.h"
#include "controls/mem_dc_win.h"
#include "controls/picture_rows.h"
#include "framework/dpi_win.h"
#include "picture/png_chunks.h"

namespace stw {
namespace {

const char kClassName[] = "StwHTMLListCtrl";
// Posted after changes: the scroll bar is drawn once for a whole refill.
constexpr UINT kRedrawScrollBar = WM_USER + 1;
constexpr UINT kAccessibleAction = WM_USER + 2;  // wparam: the item
// Posted from the thumbnail maker's thread: pictures have come.
constexpr UINT kPicturesArrived = WM_USER + 3;

}  // namespace

// The measuring callback captures this, so the object must stay at one address. m_painter and
// m_thumbnails are initialised from m_nDpi, which therefore has to be declared before them in the
// class.
CHTMLListCtrl::CHTMLListCtrl()
    : m_items([this](int index) { return MeasureItem(index); }),
      // The list is made before its window: the screen's DPI it will show on.
      m_nDpi(DpiForWindow(nullptr)),
      m_painter(m_nDpi),
      m_thumbnails(ThumbnailCacheRows(m_nDpi)),
      m_accessible(*this) {}

CHTMLListCtrl::~CHTMLListCtrl() { Destroy(); }

// Returns false when the class or the window cannot be made. The control id is stored before the
// window exists, so a notification sent during creation already carries it.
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
  // An empty range makes Windows remove the bar, as SIF_DISABLENOSCROLL is not given. If that
  // widens the client area, WM_SIZE brings the new width in through OnSize.
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
  m_thumbnails.SetWindow(hwnd(), kPicturesArrived);
  // The constructor worked with the screen's DPI. Where the window's own differs, everything
  // derived from it is redone here; otherwise the call returns at once.
  ApplyDpi(DpiForWindow(hwnd()));
  return true;
}

// The painter takes the new DPI before RecalcHeights, because the new estimate is measured with
// the painter's fonts and metrics. Works without a window too: only the repaint and the scroll bar
// need one.
void CHTMLListCtrl::ApplyDpi(int dpi) {
  if (dpi == m_nDpi) return;
  m_nDpi = dpi;
  m_painter.SetDpi(dpi);
  m_thumbnails.Reset(ThumbnailCacheRows(dpi));
  RecalcHeights();
  UpdateScrollRange();
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void CHTMLListCtrl::SetListStyle(DWORD style) {
  m_painter.SetStyle(style);
  RecalcHeights();
  UpdateScrollRange();
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void CHTMLListCtrl::SetImageList(HIMAGELIST images) {
  m_painter.SetImageList(images);
  RecalcHeights();
}

// Only the pointer is kept, and rows are read through it at later paints, so the source must
// outlive its use here. It is set before the count, since SetItemCount takes the list as empty
// while there is no source.
void CHTMLListCtrl::SetOwnerData(HtmlListSource* source, int count) {
  m_pSource = source;
  SetItemCount(count);
}

// With no source the list gets no items, which is why ItemRecord can use m_pSource unchecked. The
// selection is left alone and may name no item after a refill to fewer rows; SelectedChild then
// reports -1.
void CHTMLListCtrl::SetItemCount(int count) {
  m_items.Reset(m_pSource ? count : 0);
  m_thumbnails.Reset(ThumbnailCacheRows(m_nDpi));
  UpdateScrollRange();
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

// Moves the scroll position by the height added or removed above the view. With the view at 100, a
// 30 pixel row inserted at offset 40 moves it to 130 and the visible rows stay where they were.
// The range is updated first because Windows clamps a position to the range, and a list scrolled
// to its end would lose part of the shift.
void CHTMLListCtrl::KeepPictureAfterChangeAbove(int index, int height_delta) {
  UpdateScrollRangeLater();
  const int pos = ScrollPosition();
  // At the top the new item shows; scrolled down, what is shown stays.
  if (pos > 0 && m_items.Top(index) < pos) SetScrollPosition(pos + height_delta, false);
  InvalidateRect(hwnd(), nullptr, FALSE);
}

// Called once the source already holds the new items: later reads use the new indexes. The
// selected row keeps its selection, so with row 3 selected, two items inserted at 0 make it row 5.
void CHTMLListCtrl::ItemsInserted(int first, int count) {
  if (!m_pSource || first < 0 || first > GetItemCount() || count <= 0) return;
  // A selected index that names no item (kept from before a refill) stays.
  if (m_nSelected >= first && m_nSelected < GetItemCount()) m_nSelected += count;
  // Comes after the selection test, which needs the old count. The height added is then the
  // distance between the tops of the first new row and the row after the last new one, whether
  // those heights are measured or estimated.
  m_items.Insert(first, count);
  m_thumbnails.Inserted(first, count);
  KeepPictureAfterChangeAbove(first, m_items.Top(first + count) - m_items.Top(first));
}

// The height is read before the removal, while the index still names this item. Removing the
// selected row clears the selection without a notification; removing row 2 while row 5 is selected
// leaves row 4 selected.
void CHTMLListCtrl::ItemRemoved(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  const int height = m_items.KnownHeight(index);
  m_items.Remove(index);
  m_thumbnails.Removed(index);
  if (m_nSelected == index) {
    m_nSelected = -1;
  } else if (m_nSelected > index) {
    --m_nSelected;
  }
  KeepPictureAfterChangeAbove(index, -height);
}

// The selection follows its item to the new place, not the row number.
void CHTMLListCtrl::ItemsSwapped(int a, int b) {
  if (a < 0 || b < 0 || a >= GetItemCount() || b >= GetItemCount()) return;
  m_items.Swap(a, b);
  m_thumbnails.Swapped(a, b);
  if (m_nSelected == a) {
    m_nSelected = b;
  } else if (m_nSelected == b) {
    m_nSelected = a;
  }
  UpdateScrollRange();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

// Only marks the height as unknown. The row is measured again when a paint meets it, and OnPaint
// then corrects the scroll range.
void CHTMLListCtrl::ItemChanged(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  m_items.Invalidate(index);
  m_thumbnails.Changed(index);
  InvalidateRect(hwnd(), nullptr, FALSE);
}

// Builds a new record from the source at every call and does not check the index; callers do.
HTMLLIST_ITEM CHTMLListCtrl::ItemRecord(int index) const {
  HTMLLIST_ITEM item;
  item.nIndex = index;
  item.nKind = m_pSource->ItemKind(index);
  if (item.nKind == HLK_PICTURE) {
    // The bytes are no text: the row shows the picture's size.
    item.picture = PngSize(m_pSource->ItemPicture(index));
    if (item.picture) item.sText = PictureSizeText(*item.picture);
  } else {
    item.sText = m_pSource->ItemText(index);
    item.bFormatted = m_pSource->ItemFormatted(index);
  }
  item.nImage = m_pSource->ItemImage(index);
  item.marks = m_pSource->ItemMarks(index);
  item.bChecked = m_pSource->ItemChecked(index);
  // A height of 0 from the source means that the row is to be measured; another value is used as
  // it is.
  item.nHeight = m_pSource->ItemFixedHeight(index);
  item.bFixedHeight = item.nHeight != 0;
  return item;
}

// The callback m_items uses when it needs a real height. A fixed height skips the painter, and so
// the cost of laying out the text.
ItemHeight CHTMLListCtrl::MeasureItem(int index) {
  const HTMLLIST_ITEM item = ItemRecord(index);
  if (item.bFixedHeight) return ItemHeight(item.nHeight, true);
  return m_painter.Measure(item, m_nClientWidth, m_nClientHeight);
}

std::string CHTMLListCtrl::GetItemText(int index) const {
  if (index < 0 || index >= GetItemCount()) return std::string();
  // A picture's text is its size, not its bytes.
  return ItemRecord(index).sText;
}

int CHTMLListCtrl::GetItemHeight(int index) const {
  return index >= 0 && index < GetItemCount() ? m_items.Height(index) : 0;
}

// Uses the scroll position of the last paint, not the current one, so the rectangle matches what
// is on the screen. A row at offset 120 painted with scroll position 100 and top 0 starts at y 20.
RECT CHTMLListCtrl::ItemRect(int index) const {
  const int height = m_items.Height(index);
  const int top = m_nPaintedTop + m_items.Top(index) - m_nPaintedScroll;
  return RECT{m_nPaintedLeft, top, m_nPaintedRight, top + height};
}

bool CHTMLListCtrl::GetItemRect(int index, RECT* rect) const {
  if (index < 0 || index >= GetItemCount()) return false;
  *rect = ItemRect(index);
  return true;
}

// A miss returns 0, the same as a hit on the first row, so callers need `outside` to tell them
// apart. The point is turned back into a list offset: y 20 with a painted scroll position of 100
// looks up offset 120.
int CHTMLListCtrl::HitTest(POINT point, BOOL* outside) const {
  int index = -1;
  if (point.x >= m_nPaintedLeft && point.x < m_nPaintedRight) {
    index = m_items.ItemAt(point.y - m_nPaintedTop + m_nPaintedScroll);
  }
  if (outside) *outside = index < 0 ? TRUE : FALSE;
  return index < 0 ? 0 : index;
}

std::string CHTMLListCtrl::ChildName(int index) const {
  if (index < 0 || index >= GetItemCount()) return {};
  const HTMLLIST_ITEM item = ItemRecord(index);
  if (item.nKind == HLK_PICTURE) return PictureAccessibleName(item.picture);
  return item.nKind == HLK_HTML ? markup::PlainTextOfMarkup(item.sText) : item.sText;
}

// m_nSelected can be left over from a longer list, so an index past the end counts as no
// selection.
int CHTMLListCtrl::SelectedChild() const { return m_nSelected >= 0 && m_nSelected < GetItemCount() ? m_nSelected : -1; }

// False also for a row scrolled fully out of view, though rect is filled in that case.
bool CHTMLListCtrl::ChildRect(int index, RECT& rect) const {
  if (!GetItemRect(index, &rect)) return false;
  RECT client{0, 0, m_nClientWidth, m_nClientHeight};
  RECT shown{};
  return IntersectRect(&shown, &rect, &client) != FALSE;
}

std::string CHTMLListCtrl::DefaultAction(int index) const { return index >= 0 ? m_sItemAction : std::string(); }

bool CHTMLListCtrl::DoDefaultAction(int index) {
  if (index < 0 || m_sItemAction.empty() || index >= GetItemCount()) return false;
  // Posted: the screen reader's call returns before the parent acts.
  PostMessageW(hwnd(), kAccessibleAction, static_cast<WPARAM>(index), 0);
  return true;
}

// Stores the index even when it names no item, which is how -1 clears the selection; scrolling and
// notification are then skipped. The selection is in place before the parent hears of it.
void CHTMLListCtrl::SetSelectedItem(int index) {
  m_nSelected = index;
  EnsureVisible(index);
  InvalidateRect(hwnd(), nullptr, FALSE);
  if (index >= 0 && index < GetItemCount()) Notify(HLN_SELCHANGED, index);
}

void CHTMLListCtrl::EnsureVisible(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  const int height = m_items.Height(index);
  // The range must be current before the position is set, or Windows would clamp the position to
  // an old, shorter range. The bar is not drawn here, since SetScrollPosition draws it if the list
  // moves.
  UpdateScrollRange(false);
  auto pos = EnsureVisiblePosition(m_items.Top(index), height, ScrollPosition(), m_nClientHeight);
  if (!pos) return;
  SetScrollPosition(*pos, true);
  InvalidateRect(hwnd(), nullptr, FALSE);
}

BOOL CHTMLListCtrl::GetItemCheck(int index) const {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  return m_pSource->ItemChecked(index) ? TRUE : FALSE;
}

// Sends no HLN_CHECKCHANGED. The mouse and keyboard handlers send it themselves, so a parent
// calling this gets no echo.
void CHTMLListCtrl::SetItemCheck(int index, BOOL checked) {
  if (index < 0 || index >= GetItemCount()) return;
  m_pSource->SetItemChecked(index, checked != FALSE);
  InvalidateItem(index, FALSE);
}

// Forgets the measured heights; until rows are painted, offsets and the total rest on the
// estimate. At width 0, as before the window exists, nothing can be wrapped and the previous
// estimate stays.
void CHTMLListCtrl::RecalcHeights() {
  m_items.InvalidateAll();
  // An item not yet measured is taken for one line of text.
  if (m_nClientWidth > 0) {
    HTMLLIST_ITEM line;
    line.sText = "X";
    m_items.SetEstimate(m_painter.Measure(line, m_nClientWidth, m_nClientHeight));
  }
}

// The unit is one pixel: the range is the height of all rows and the page is the client height.
// Windows clamps the current position to the new range, so a shrinking list can scroll by this
// call alone.
void CHTMLListCtrl::UpdateScrollRange(bool redraw) {
  if (!hwnd()) return;
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, m_items.TotalHeight(), static_cast<UINT>(m_nClientHeight),
                  0, 0};
  SetScrollInfo(hwnd(), SB_VERT, &info, redraw ? TRUE : FALSE);
}

// Sets the numbers at once but leaves the drawing to one posted message. A thousand insertions in
// a row post one, because the flag stays set until WindowProc handles it. If posting fails the
// flag stays false and the next change tries again.
void CHTMLListCtrl::UpdateScrollRangeLater() {
  UpdateScrollRange(false);
  if (hwnd() && !m_bScrollBarRedrawPending) {
    m_bScrollBarRedrawPending = PostMessageW(hwnd(), kRedrawScrollBar, 0, 0) != FALSE;
  }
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

// An index that names no item is sent as -1 with an empty string, so sText can be read in either
// case. SendMessageW returns after the parent has finished, and sText points into the local
// record: a parent that wants the text later must copy it.
void CHTMLListCtrl::Notify(UINT code, int index) {
  HTMLLIST_NOTIFY notify{};
  notify.hdr.hwndFrom = hwnd();
  notify.hdr.idFrom = m_nCtrlID;
  notify.hdr.code = code;
  notify.nItem = -1;
  notify.sText = "";
  // A copy: it holds the text while the parent looks at it, even if the
  // parent deletes the item.
  HTMLLIST_ITEM item;
  if (index >= 0 && index < GetItemCount()) {
    item = ItemRecord(index);
    notify.nItem = index;
    notify.sText = item.sText.c_str();
    notify.lData = item.lData;
    notify.bChecked = item.bChecked ? TRUE : FALSE;
  }
  if (code == HLN_SELCHANGED) AccessibleHost::NotifySelection(hwnd(), notify.nItem);
  SendMessageW(GetParent(hwnd()), WM_NOTIFY, m_nCtrlID, reinterpret_cast<LPARAM>(&notify));
}

void CHTMLListCtrl::InvalidateItem(int index, BOOL erase) {
  RECT rect{};
  if (GetItemRect(index, &rect)) InvalidateRect(hwnd(), &rect, erase);
}

// The picture bytes are requested only when the painter gives the row a thumbnail size; otherwise
// it gets a null thumbnail. When a thumbnail arrives later, OnPicturesArrived invalidates the row
// and this runs again.
void CHTMLListCtrl::DrawItem(HDC dc, const RECT& rect, const HTMLLIST_ITEM& item, BOOL selected) {
  const DibPicture* thumbnail = nullptr;
  if (const PictureSize size = m_painter.ThumbnailSize(item); size.width > 0) {
    thumbnail = m_thumbnails.Thumbnail(item.nIndex, size, m_pSource->ItemPicture(item.nIndex));
  }
  m_painter.Draw(dc, rect, item, selected != FALSE, m_bFocused, thumbnail);
}

// Null when the index or the row's kind gives no preview. HLN_PREVIEWREADY tells the parent when a
// preview has arrived, so that it can ask again.
std::shared_ptr<const DibPicture> CHTMLListCtrl::GetItemPreview(int index) {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  const PictureSize size = m_painter.PreviewSize(ItemRecord(index));
  if (size.width <= 0) return nullptr;
  return m_thumbnails.Preview(index, size, m_pSource->ItemPicture(index));
}

// A finished thumbnail needs only a repaint of its row, while a preview is shown by the parent and
// is therefore announced to it.
void CHTMLListCtrl::OnPicturesArrived() {
  const PictureThumbnails::Arrived arrived = m_thumbnails.TakeArrived();
  for (int row : arrived.thumbnails) InvalidateItem(row, FALSE);
  for (int row : arrived.previews) Notify(HLN_PREVIEWREADY, row);
}

void CHTMLListCtrl::OnPaint() {
  PaintScope paint(hwnd());
  CMemDC memory(paint.get());
  HDC dc = memory.get();
  SelectedObject font(dc, m_painter.font());
  int previous_mode = SetBkMode(dc, TRANSPARENT);

  RECT client{};
  GetClientRect(hwnd(), &client);
  // These four values must be set before the first ItemRect below, which computes from them;
  // HitTest uses them until the next paint.
  m_nPaintedScroll = ScrollPosition();
  m_nPaintedLeft = client.left;
  m_nPaintedRight = client.right;
  m_nPaintedTop = client.top;

  // Only the items that meet the clip box are measured and drawn; when a
  // measured height differs from its estimate the scroll range follows.
  const RECT& clip = memory.area();
  // The clip box is in window coordinates and the rows in list offsets: a clip top of 30 at scroll
  // position 100 gives 130.
  const int first_y = clip.top - client.top + m_nPaintedScroll;
  // Measuring comes before the search for the first row, because a height that differs from its
  // estimate moves the rows below it.
  if (m_items.MeasureRange(first_y, clip.bottom - clip.top + 1)) UpdateScrollRangeLater();
  for (int i = m_items.FirstEndingAtOrBelow(first_y); i < m_items.Count(); ++i) {
    RECT rect = ItemRect(i);
    // Tops do not decrease from row to row, so no later row can reach the clip box either.
    if (rect.top > clip.bottom) break;
    HTMLLIST_ITEM item = ItemRecord(i);
    // The record holds the source's fixed height, or 0; drawing needs the height the row really
    // takes.
    item.nHeight = rect.bottom - rect.top;
    DrawItem(dc, rect, item, i == m_nSelected ? TRUE : FALSE);
  }
  // Thumbnails asked for rows scrolled away before they came are not made.
  const int last_shown = m_items.ItemAt(m_nPaintedScroll + client.bottom - client.top - 1);
  // The 1 added leaves out a row that ends exactly at the scroll position and so shows no pixel.
  m_thumbnails.KeepWaitingWithin(m_items.FirstEndingAtOrBelow(m_nPaintedScroll + 1),
                                 last_shown < 0 ? m_items.Count() - 1 : last_shown);
  // The selected item shows the focus; with none, once the keyboard is in
  // use, the whole list does.
  if (m_bFocused && SelectedChild() < 0 && !m_focusCues.hidden()) {
    DrawFocusRect(dc, &client);
  }
  SetBkMode(dc, previous_mode);
}

// The width decides how text wraps, so all heights go back to the estimate and are measured again
// as rows are painted.
void CHTMLListCtrl::OnSize() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  m_nClientWidth = client.right;
  m_nClientHeight = client.bottom;
  RecalcHeights();
  UpdateScrollRange();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

// Line and page commands move by the same scroll_step. Commands without a case, such as
// SB_ENDSCROLL, keep the position but still repaint.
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
      auto step = ScrollStep(pos, limit, up, m_painter.metrics().scroll_step);
      if (!step) return 0;  // at the end already: no repaint either
      pos = *step;
      break;
    }
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // lparam holds a window only when the message comes from a scroll bar control; for the
      // window's own bar it is null. The position is queried because the message carries just 16
      // bits of it, too few for a list taller than 65535 pixels.
      HWND bar = reinterpret_cast<HWND>(lparam);
      SCROLLINFO track{sizeof(track), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(bar ? bar : hwnd(), bar ? SB_CTL : SB_VERT, &track);
      pos = track.nTrackPos;
      // Windows moves the thumb itself during a drag, so the bar is redrawn only on release.
      redraw = LOWORD(wparam) == SB_THUMBPOSITION;
      break;
    }
    default:
      break;
  }
  SetScrollPosition(pos, redraw);
  InvalidateRect(hwnd(), nullptr, TRUE);
  // Painting at once keeps the rows in step with the thumb and brings m_nPaintedScroll up to date
  // for the next hit test.
  UpdateWindow(hwnd());
  return DefaultProc(WM_VSCROLL, wparam, lparam);
}

LRESULT CHTMLListCtrl::OnMouseWheel(WPARAM wparam, LPARAM lparam) {
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd(), SB_VERT, &info);
  int limit = ScrollLimit(info.nMax, static_cast<int>(info.nPage));
  SetScrollPosition(WheelPosition(info.nPos, limit, GET_WHEEL_DELTA_WPARAM(wparam), m_painter.metrics().wheel_step), true);
  InvalidateRect(hwnd(), nullptr, TRUE);
  UpdateWindow(hwnd());
  return DefaultProc(WM_MOUSEWHEEL, wparam, lparam);
}

// The parent hears HLN_LBUTTONDOWN before the hit test, so changes it makes to the list are seen
// by the test. A click outside the rows clears the selection and reports -1.
void CHTMLListCtrl::OnLButtonDown(POINT point) {
  SetFocus(hwnd());
  Notify(HLN_LBUTTONDOWN, -1);
  m_nSelected = -1;
  BOOL outside = TRUE;
  int hit = HitTest(point, &outside);
  if (!outside) {
    const RECT box = m_painter.CheckBoxHit(ItemRect(hit));
    // The box is tested only with the check box style on. A click on it changes the check and also
    // selects the row, with HLN_CHECKCHANGED sent first.
    if ((GetListStyle() & HLS_CHECKBOXES) && PtInRect(&box, point)) {
      m_pSource->SetItemChecked(hit, !m_pSource->ItemChecked(hit));
      Notify(HLN_CHECKCHANGED, hit);
    }
    // m_nSelected is still -1 during this call; the parent learns the row from nItem.
    Notify(HLN_SELCHANGED, hit);
    m_nSelected = hit;
  } else {
    Notify(HLN_SELCHANGED, -1);
  }
  InvalidateRect(hwnd(), nullptr, FALSE);
}

// No value means that the key does not move the selection, and OnKeyDown then tries it as the
// space bar. Paging needs the scroll position and client height because rows differ in height.
std::optional<int> CHTMLListCtrl::SelectionAfterKey(WPARAM key) {
  const int count = m_items.Count();
  switch (key) {
    case VK_UP:
      return SelectionAfterUp(m_nSelected, count);
    case VK_DOWN:
      return SelectionAfterDown(m_nSelected, count);
    case VK_HOME:
      return SelectionAfterHome(count);
    case VK_END:
      return SelectionAfterEnd(count);
    case VK_PRIOR:
      return m_items.SelectionAfterPageUp(m_nSelected, ScrollPosition(), m_nClientHeight);
    case VK_NEXT:
      return m_items.SelectionAfterPageDown(m_nSelected, ScrollPosition(), m_nClientHeight);
    default:
      return std::nullopt;
  }
}

void CHTMLListCtrl::OnKeyDown(WPARAM key) {
  if (const std::optional<int> selected = SelectionAfterKey(key)) {
    const int count = m_items.Count();
    m_nSelected = *selected;
    EnsureVisible(m_nSelected);
    InvalidateRect(hwnd(), nullptr, FALSE);
    if (m_nSelected >= 0 && m_nSelected < count) Notify(HLN_SELCHANGED, m_nSelected);
  } else if (key == VK_SPACE && (GetListStyle() & HLS_CHECKBOXES) && m_nSelected >= 0 && m_nSelected < GetItemCount()) {
    SetItemCheck(m_nSelected, !GetItemCheck(m_nSelected));
    Notify(HLN_CHECKCHANGED, m_nSelected);
  }
}

// Cases that return have dealt with the message; those that break pass it on to DefaultProc as
// well.
LRESULT CHTMLListCtrl::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == DpiChangedMessage()) {
    ApplyDpi(static_cast<int>(wparam));
    return 0;
  }
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    // Reports the background as done: OnPaint draws through CMemDC, and an erase beforehand would
    // show as flicker.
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
      // Coordinates are signed 16-bit values: without the cast, 0xFFFF would be 65535 and not -1.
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
    case kPicturesArrived:
      OnPicturesArrived();
      return 0;
    case WM_DESTROY:
      // The maker posts to this window: it stops first.
      m_thumbnails.Stop();
      break;
    case kRedrawScrollBar:
      // Cleared first, so that a change made after this point can post again.
      m_bScrollBarRedrawPending = false;
      UpdateScrollRange(true);
      return 0;
    case WM_GETDLGCODE:
      // Inside a dialog, Windows would otherwise use the arrow keys to move between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETCURSOR:
      SetCursor(LoadCursorA(nullptr, IDC_ARROW));
      return TRUE;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      LRESULT result = DefaultProc(message, wparam, lparam);
      m_bFocused = message == WM_SETFOCUS;
      if (SelectedChild() < 0) {
        InvalidateRect(hwnd(), nullptr, FALSE);
      } else {
        InvalidateItem(m_nSelected, TRUE);
      }
      if (m_bFocused) {
        // Accessible child ids start at 1, and 0 stands for the list itself: row 0 is reported as
        // 1, and no selection, -1, as 0.
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd(), OBJID_CLIENT, SelectedChild() + 1);
      }
      return result;
    }
    case WM_UPDATEUISTATE:
      m_focusCues.Update(wparam);
      InvalidateRect(hwnd(), nullptr, FALSE);
      break;
    case WM_GETOBJECT: {
      LRESULT result = 0;
      if (m_accessible.OnGetObject(hwnd(), wparam, lparam, result)) return result;
      break;
    }
    case kAccessibleAction:
      // The screen reader's default action: the item selected, then what a
      // double click on it does.
      if (static_cast<int>(wparam) >= GetItemCount()) return 0;
      SetSelectedItem(static_cast<int>(wparam));
      // The parent may have removed rows while handling HLN_SELCHANGED. Notify tests the index
      // again and sends -1 if it no longer names an item.
      Notify(HLN_DBLCLK, static_cast<int>(wparam));
      return 0;
    default:
      break;
  }
  return DefaultProc(message, wparam, lparam);
}

}  // namespace stw
