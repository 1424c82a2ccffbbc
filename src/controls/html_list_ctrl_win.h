#pragma once
// CHTMLListCtrl: a child window showing a vertical list of items of different
// heights (plain text, mark-up or a shortened path), with check boxes and
// images, one selected item, pixel scrolling, and WM_NOTIFY reports to the
// parent. Painting costs what is visible: items are found by offset, and an
// item is measured only when it is shown or asked about.
//
// It keeps no items: it asks its source for item i when it paints, measures
// or shows it (html_list_source.h); the owner reports each change
// (ItemsInserted, ItemRemoved, ...), and the selection follows its item
// through them. Rows are drawn and measured by its HtmlListPainter.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "controls/html_list_model.h"
#include "controls/html_list_painter_win.h"
#include "controls/html_list_source.h"
#include "controls/picture_thumbnails_win.h"
#include "framework/accessible_win.h"
#include "framework/focus_cues_win.h"
#include "framework/handles_win.h"
#include "framework/window_win.h"

namespace stw {

// Notification codes of HTMLLIST_NOTIFY.
inline constexpr UINT HLN_SELCHANGED = 1;
inline constexpr UINT HLN_LBUTTONDOWN = 2;
inline constexpr UINT HLN_RBUTTONDOWN = 3;
inline constexpr UINT HLN_DBLCLK = 4;
inline constexpr UINT HLN_CHECKCHANGED = 5;
// The larger preview of picture item nItem, asked for by GetItemPreview, has come.
inline constexpr UINT HLN_PREVIEWREADY = 6;

// Sent with WM_NOTIFY (wparam: the control id); lives only during the send.
struct HTMLLIST_NOTIFY {
  NMHDR hdr;            // hwndFrom, idFrom, code
  int nItem;            // -1 for none
  const char* sText;    // the item's text, "" for none
  std::uint32_t lData;  // 0 for none
  BOOL bChecked;        // for HLN_CHECKCHANGED the new state
};

// Screen readers see a list with one list item per item, named by its text
// without mark-up (a picture by its size); an item's default action is what
// a double click does.
//
// A picture item shows a thumbnail, made off the window's thread when its
// row is first shown and kept for the rows shown last; the row is drawn
// again when it comes.
class CHTMLListCtrl : public Window, public HtmlListChanges, private AccessibleSource {
 public:
  CHTMLListCtrl();
  ~CHTMLListCtrl() override;

  // What screen readers call an item's default action ("" for none).
  void SetItemActionName(std::string name) { m_sItemAction = std::move(name); }

  // Creates the child window; `rect` in the parent's client coordinates.
  bool Create(HWND parent, const RECT& rect, UINT id, DWORD style);

  void SetListStyle(DWORD style);
  DWORD GetListStyle() const { return m_painter.style(); }
  // The caller keeps the image list alive while the control draws.
  void SetImageList(HIMAGELIST images);
  HIMAGELIST GetImageList() const { return m_painter.image_list(); }

  int GetItemCount() const { return m_items.Count(); }

  // `source` (kept alive by the caller) holds `count` items. The selected
  // index is kept: after a refill the item at the same position is selected.
  void SetOwnerData(HtmlListSource* source, int count);
  // HtmlListChanges: the source's changes. One inserted above what is shown
  // does not move what is shown. Without a source the count stays 0.
  void SetItemCount(int count) override;
  void ItemsInserted(int first, int count) override;
  void ItemRemoved(int index) override;
  void ItemsSwapped(int a, int b) override;
  void ItemChanged(int index) override;
  // Heights measured so far (benchmarks and tests).
  std::size_t Measurements() const { return m_items.Measurements(); }
  std::string GetItemText(int index) const;
  int GetItemHeight(int index) const;
  // The item's rectangle in client coordinates as of the last paint; false
  // (rectangle unwritten) for an index that names no item.
  bool GetItemRect(int index, RECT* rect) const;
  // The item under a client point; outside = TRUE and 0 when none.
  int HitTest(POINT point, BOOL* outside) const;

  void SetSelectedItem(int index);
  int GetSelectedItem() const { return m_nSelected; }
  void EnsureVisible(int index);
  // The source's check state of the item; FALSE for an index that names no item.
  BOOL GetItemCheck(int index) const;
  // Sets it in the source and redraws the item; no notification.
  void SetItemCheck(int index, BOOL checked);

  int GetTotalHeight() const { return m_items.TotalHeight(); }

  // The larger preview of a picture item, for a balloon: null for an item
  // that is no picture, and while it is made (HLN_PREVIEWREADY then tells
  // when it has come).
  std::shared_ptr<const DibPicture> GetItemPreview(int index);
  // Thumbnails kept now, and at most (tests and benchmarks).
  std::size_t CachedThumbnails() const { return m_thumbnails.CachedThumbnails(); }
  std::size_t ThumbnailCapacity() const { return m_thumbnails.ThumbnailCapacity(); }

 protected:
  // Paints one item with the painter; `rect` in the context's logical coordinates.
  virtual void DrawItem(HDC dc, const RECT& rect, const HTMLLIST_ITEM& item, BOOL selected);

  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  // AccessibleSource
  long Role() const override { return ROLE_SYSTEM_LIST; }
  long ChildRole() const override { return ROLE_SYSTEM_LISTITEM; }
  std::string Name() const override { return {}; }
  int ChildCount() const override { return GetItemCount(); }
  std::string ChildName(int index) const override;
  int SelectedChild() const override;
  bool ChildRect(int index, RECT& rect) const override;
  std::string DefaultAction(int index) const override;
  bool DoDefaultAction(int index) override;

  // Sizes, font and heights for the DPI the window now draws at.
  void ApplyDpi(int dpi);
  // Item `index` as drawn, made from the source.
  HTMLLIST_ITEM ItemRecord(int index) const;
  ItemHeight MeasureItem(int index);
  // Every height is measured again when next shown (width or style changed).
  void RecalcHeights();
  void KeepPictureAfterChangeAbove(int index, int height_delta);
  void UpdateScrollRange(bool redraw = true);
  // The range set now, the bar drawn once later: drawing it at every change
  // costs a frame redraw each (tens of milliseconds under Wine).
  void UpdateScrollRangeLater();
  int ScrollPosition() const;
  void SetScrollPosition(int pos, bool redraw);
  void Notify(UINT code, int item);
  void InvalidateItem(int index, BOOL erase);
  RECT ItemRect(int index) const;

  void OnPaint();
  // The thumbnails and previews that have come: their rows drawn again.
  void OnPicturesArrived();
  void OnSize();
  LRESULT OnVScroll(WPARAM wparam, LPARAM lparam);
  LRESULT OnMouseWheel(WPARAM wparam, LPARAM lparam);
  void OnLButtonDown(POINT point);
  // The selection a moving key leads to (arrows, Home, End, page keys);
  // nullopt for other keys.
  std::optional<int> SelectionAfterKey(WPARAM key);
  void OnKeyDown(WPARAM key);

  // Heights are measured on demand, also from const reads.
  mutable HtmlListModel m_items;
  HtmlListSource* m_pSource = nullptr;
  UINT m_nCtrlID = 0;
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  int m_nDpi;
  HtmlListPainter m_painter;
  PictureThumbnails m_thumbnails;
  int m_nSelected = -1;
  bool m_bFocused = false;
  FocusCues m_focusCues;
  bool m_bScrollBarRedrawPending = false;
  // Where the last paint put the items: their rectangles follow from these.
  int m_nPaintedScroll = 0;
  int m_nPaintedLeft = 0;
  int m_nPaintedRight = 0;
  int m_nPaintedTop = 0;
  std::string m_sItemAction;
  AccessibleHost m_accessible;
};

}  // namespace stw
