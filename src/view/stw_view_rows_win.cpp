// What the clip window's list controls show: the text control holds the
// last text list shown, the file control the last file list, each whole or,
// for the list on show while finding, its found items. Changes of the
// collection reach the control that holds their list.

#include "view/stw_view_win.h"
#include "view/view_texts.h"

namespace stw {

void CSTWView::ShowRows(CHTMLListCtrl& list_ctrl, ShownItems& items, int list) {
  // Found rows belong to the list on show: a control left with them drops them.
  if (m_finder.ShowsFoundItems()) {
    for (auto [ctrl, held] : {std::pair{&m_wndTextList, &m_textItems}, std::pair{&m_wndFileList, &m_fileItems}}) {
      if (held->List() != m_nShownList) continue;
      held->SetList(-1);
      ctrl->SetItemCount(0);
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

void CSTWView::PassChangeToList(const CollectionChange& change) {
  const bool files = IsListOfFiles(change.list);
  CHTMLListCtrl& list = files ? m_wndFileList : m_wndTextList;
  if ((files ? m_fileItems : m_textItems).List() != change.list) return;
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

const std::string& CSTWView::ShownItems::ItemOfRow(int row) const {
  // Only the list on show can show found rows.
  const int item = m_nList == m_view.m_nShownList ? m_view.m_finder.ItemOfRow(row) : row;
  return m_view.GetDocument().Item(m_nList, item);
}

std::string CSTWView::ShownItems::ItemText(int index) {
  return m_bFiles ? ItemOfRow(index) : ShownItemText(ItemOfRow(index));
}

int CSTWView::ShownItems::ItemImage(int index) { return m_bFiles ? m_view.m_fileIcons.IconOf(ItemOfRow(index)) : 0; }

std::vector<markup::Mark> CSTWView::ShownItems::ItemMarks(int index) {
  if (m_bFiles || m_nList != m_view.m_nShownList) return {};
  return m_view.m_finder.MarksOfRow(index);
}

}  // namespace stw
