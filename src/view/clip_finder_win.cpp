/*
 * Keeps the rows of the list control in step with the text in the find box. Typing leads to
 * OnTextChanged, which turns the selected row into an item, has RowsOf search again and turns the
 * item back into its new row. That order matters, because RowsOf replaces the found items by which
 * rows are read. With no search active, row and item numbers are the same.
 */
#include "view/clip_finder_win.h"

#include <algorithm>
#include <utility>

#include "base/utf8.h"
#include "view/view_texts.h"

namespace stw {

bool ClipFinder::Create(HWND parent, UINT id) {
  FindBox::Handlers handlers;
  handlers.text_changed = [this] { OnTextChanged(); };
  handlers.enter = [this] { m_host.OnFindEnter(); };
  handlers.escape = [this] { Close(); };
  // Passes the key on as if pressed in the list, so the selection moves while the box keeps the
  // focus.
  handlers.move = [this](WPARAM key, LPARAM flags) {
    SendMessageW(m_host.ShownListCtrl().hwnd(), WM_KEYDOWN, key, flags);
  };
  return m_findBox.Create(parent, id, std::move(handlers));
}

void ClipFinder::Open() {
  if (!m_bOpen) {
    m_bOpen = true;
    m_host.OnFindBoxShownOrHidden();
    ShowWindow(m_findBox.hwnd(), SW_SHOW);
  }
  SetFocus(m_findBox.hwnd());
  SendMessageW(m_findBox.hwnd(), EM_SETSEL, 0, -1);
}

void ClipFinder::Close() {
  if (!m_bOpen) return;
  CHTMLListCtrl& list = m_host.ShownListCtrl();
  // Read before RowsOf clears the found items: found row 2 may be item 9, and would afterwards
  // mean item 2.
  const int selected = ItemOfRow(list.GetSelectedItem());
  // Cleared before the box is emptied, so that a text_changed call from there does nothing and
  // RowsOf below counts the whole list.
  m_bOpen = false;
  SetFocus(list.hwnd());
  ShowWindow(m_findBox.hwnd(), SW_HIDE);
  // The next opening starts empty, with the whole list.
  SetWindowTextW(m_findBox.hwnd(), L"");
  m_host.OnFindBoxShownOrHidden();
  list.SetItemCount(RowsOf(m_host.ListOnShow()));
  list.SetSelectedItem(selected);
}

void ClipFinder::OnTextChanged() {
  if (!m_bOpen || m_host.ListOnShow() < 0) return;
  CHTMLListCtrl& list = m_host.ShownListCtrl();
  const int selected = ItemOfRow(list.GetSelectedItem());
  list.SetItemCount(RowsOf(m_host.ListOnShow()));
  // The chosen item stays chosen while it is found; otherwise the first
  // found item is, so that Enter has something to act on.
  int row = RowOfItem(selected);
  if (row == -1 && list.GetItemCount() > 0) row = 0;
  list.SetSelectedItem(row);
}

int ClipFinder::RowsOf(int list) {
  const std::string text = m_bOpen ? m_findBox.Text() : std::string();
  if (text.empty()) {
    m_found.Clear();
    return m_host.Collection().ItemCount(list);
  }
  m_found.Find(m_host.Collection(), list, text);
  return m_found.Count();
}

int ClipFinder::RowOfItem(int item) const {
  if (item < 0) return -1;
  return ShowsFoundItems() ? m_found.RowOf(item) : item;
}

std::vector<markup::Mark> ClipFinder::MarksOfRow(int row) const {
  if (!ShowsFoundItems()) return {};
  const std::string& item = m_host.Collection().Item(m_host.ListOnShow(), m_found.ItemAt(row));
  // Marks within what the list shows of the item: its first 300 characters.
  const std::size_t shown_bytes = CharacterPrefixSize(item, kShownItemLength);
  std::vector<markup::Mark> marks;
  for (const TextRange& match : m_found.finder().FindAll(item)) {
    // The break relies on matches coming in order. One that crosses the cut is shortened: with 300
    // bytes shown, 298 to 305 is marked as 298 to 300.
    if (match.begin >= shown_bytes) break;
    marks.push_back({match.begin, std::min(match.end, shown_bytes)});
  }
  return marks;
}

std::vector<RowChange> ClipFinder::Follow(const CollectionChange& change) {
  return m_found.Follow(m_host.Collection(), change);
}

}  // namespace stw
