// The clip window's find box: Ctrl+F or Options > Find... opens it above the
// list, typing shows only the items of the list on show that contain the
// text (marked where they do), and Escape closes it and shows the whole list
// with the same item selected. Switching lists finds the same text in the
// new list.

#include <algorithm>

#include "base/utf8.h"
#include "res/resource.h"
#include "view/stw_view_win.h"
#include "view/view_texts.h"

namespace stw {

bool CSTWView::CreateFindBox() {
  FindBox::Handlers handlers;
  handlers.text_changed = [this] { OnFindTextChanged(); };
  handlers.enter = [this] { OnFindEnter(); };
  handlers.escape = [this] { CloseFind(); };
  handlers.move = [this](WPARAM key, LPARAM flags) { SendMessageW(GetCurrentListCtrl().hwnd(), WM_KEYDOWN, key, flags); };
  return m_findBox.Create(hwnd(), IDC_FIND_BOX, std::move(handlers));
}

void CSTWView::OnFind() {
  if (m_bEditing) return;
  if (!m_bFinding) {
    m_bFinding = true;
    LayoutControls();
    ShowWindow(m_findBox.hwnd(), SW_SHOW);
  }
  SetFocus(m_findBox.hwnd());
  SendMessageW(m_findBox.hwnd(), EM_SETSEL, 0, -1);
}

void CSTWView::CloseFind() {
  if (!m_bFinding) return;
  CHTMLListCtrl& list = GetCurrentListCtrl();
  const int selected = ItemOfRow(list.GetSelectedItem());
  m_bFinding = false;
  SetFocus(list.hwnd());
  ShowWindow(m_findBox.hwnd(), SW_HIDE);
  // The next opening starts empty, with the whole list.
  SetWindowTextW(m_findBox.hwnd(), L"");
  LayoutControls();
  list.SetItemCount(FindInList(m_nShownList));
  list.SetSelectedItem(selected);
}

void CSTWView::OnFindTextChanged() {
  if (!m_bFinding || m_nShownList < 0) return;
  CHTMLListCtrl& list = GetCurrentListCtrl();
  const int selected = ItemOfRow(list.GetSelectedItem());
  list.SetItemCount(FindInList(m_nShownList));
  // The chosen item stays chosen while it is found; otherwise the first
  // found item is, so that Enter has something to act on.
  int row = RowOfItem(selected);
  if (row == -1 && list.GetItemCount() > 0) row = 0;
  list.SetSelectedItem(row);
}

void CSTWView::OnFindEnter() { PasteSelectedItem(); }

int CSTWView::FindInList(int list) {
  const std::string text = m_bFinding ? m_findBox.Text() : std::string();
  if (text.empty()) {
    m_found.Clear();
    return GetDocument().ItemCount(list);
  }
  m_found.Find(GetDocument(), list, text);
  return m_found.Count();
}

int CSTWView::ItemOfRow(int row) const { return ShowsFoundItems() ? m_found.ItemAt(row) : row; }

int CSTWView::RowOfItem(int item) const {
  if (item < 0) return -1;
  return ShowsFoundItems() ? m_found.RowOf(item) : item;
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

std::vector<markup::Mark> CSTWView::ShownItems::ItemMarks(int index) {
  if (m_bFiles || !m_view.ShowsFoundItems()) return {};
  const std::string& item = m_view.GetDocument().Item(m_view.m_nShownList, m_view.ItemOfRow(index));
  // Marks within what the list shows of the item: its first 300 characters.
  const std::size_t shown = CharacterPrefixSize(item, kShownItemLength);
  std::vector<markup::Mark> marks;
  for (const TextRange& match : m_view.m_found.finder().FindAll(item)) {
    if (match.begin >= shown) break;
    marks.push_back({match.begin, std::min(match.end, shown)});
  }
  return marks;
}

}  // namespace stw
