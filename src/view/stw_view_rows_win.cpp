// What the clip window's list controls show: the text control holds the
// last text list shown, the file control the last file list and the picture
// control the last picture list, each whole or, for the list on show while
// finding, its found items. Changes of the collection reach the control
// that holds their list.

#include "view/stw_view_win.h"
#include "view/view_texts.h"

namespace stw {

void CSTWView::ShowRows(CHTMLListCtrl& list_ctrl, ShownItems& items, int list) {
  // Found rows belong to the list on show: a control left with them drops them.
  if (m_finder.ShowsFoundItems()) {
    for (const ListPane& pane : ListPanes()) {
      if (pane.items->List() != m_nShownList) continue;
      pane.items->SetList(-1);
      pane.ctrl->SetItemCount(0);
    }
  }
  m_nShownList = list;
  const bool kept = items.List() == list;
  const int rows = m_finder.RowsOf(list);
  // A list kept whole costs nothing to show again: its heights, selection
  // and scrolled place are as it was left.
  if (kept && !m_finder.ShowsFoundItems()) return;
  items.SetList(list);
  list_ctrl.SetItemCount(rows);
}

std::array<CSTWView::ListPane, 3> CSTWView::ListPanes() {
  return {ListPane{&m_wndTextList, &m_textItems}, ListPane{&m_wndFileList, &m_fileItems},
          ListPane{&m_wndPictureList, &m_pictureItems}};
}

CSTWView::ListPane CSTWView::PaneOfKind(std::uint8_t kind) {
  switch (kind) {
    case kFileList:
      return {&m_wndFileList, &m_fileItems};
    case kPictureList:
      return {&m_wndPictureList, &m_pictureItems};
    default:
      return {&m_wndTextList, &m_textItems};
  }
}

bool CSTWView::IsListCtrl(HWND window) const {
  return window == m_wndTextList.hwnd() || window == m_wndFileList.hwnd() || window == m_wndPictureList.hwnd();
}

bool CSTWView::HasItemMenu(HWND window) const {
  return window == m_wndTextList.hwnd() || window == m_wndPictureList.hwnd();
}

void CSTWView::PassChangeToList(const CollectionChange& change) {
  const ListPane pane = PaneOfKind(GetDocument().Kind(change.list));
  CHTMLListCtrl& list = *pane.ctrl;
  if (pane.items->List() != change.list) return;
  if (change.list == m_nShownList && m_finder.ShowsFoundItems()) {
    for (const RowChange& row_change : m_finder.Follow(change)) PassRowChange(list, row_change);
  } else if (const std::optional<RowChange> row_change = RowChangeOfWholeList(change)) {
    PassRowChange(list, *row_change);
  }
}

void CSTWView::PassRowChange(CHTMLListCtrl& list, const RowChange& change) {
  using Kind = RowChange::Kind;
  switch (change.kind) {
    case Kind::kInserted:
      list.ItemsInserted(change.row, change.count);
      break;
    case Kind::kRemoved:
      list.ItemRemoved(change.row);
      break;
    case Kind::kSwapped:
      list.ItemsSwapped(change.row, change.other);
      break;
    case Kind::kChanged:
      list.ItemChanged(change.row);
      break;
    case Kind::kReset:
      list.SetItemCount(change.count);
      list.SetSelectedItem(-1);
      break;
  }
}

int CSTWView::ShownItems::ItemIndexOfRow(int row) const {
  // Only the list on show can show found rows.
  return m_nList == m_view.m_nShownList ? m_view.m_finder.ItemOfRow(row) : row;
}

const std::string& CSTWView::ShownItems::ItemOfRow(int row) const {
  return m_view.GetDocument().Item(m_nList, ItemIndexOfRow(row));
}

std::string CSTWView::ShownItems::ItemText(int index) {
  return m_kind == kTextList ? ShownItemText(ItemOfRow(index)) : ItemOfRow(index);
}

int CSTWView::ShownItems::ItemImage(int index) {
  return m_kind == kFileList ? m_view.m_fileIcons.IconOf(ItemOfRow(index)) : 0;
}

std::vector<markup::Mark> CSTWView::ShownItems::ItemMarks(int index) {
  if (m_kind != kTextList || m_nList != m_view.m_nShownList) return {};
  return m_view.m_finder.MarksOfRow(index);
}

int CSTWView::ShownItems::ItemKind(int /*index*/) { return m_kind == kPictureList ? HLK_PICTURE : HLK_TEXT; }

std::string_view CSTWView::ShownItems::ItemPicture(int index) {
  return m_kind == kPictureList ? std::string_view(ItemOfRow(index)) : std::string_view();
}

bool CSTWView::ShownItems::ItemFormatted(int index) {
  return m_kind == kTextList && m_view.GetDocument().Formats(m_nList, ItemIndexOfRow(index)) != nullptr;
}

}  // namespace stw
