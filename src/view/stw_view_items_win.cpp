// The clip window's commands: the item commands, pasting, dropped files,
// the item menu, the option flips and the web site.

#include <string>
#include <vector>

#include "clipboard/clipboard_writer_win.h"
#include "clipboard/key_injector_win.h"
#include "clipboard/paste.h"
#include "framework/dropped_paths_win.h"
#include "framework/wide_text_win.h"
#include "res/resource.h"
#include "res/website.h"
#include "view/dropped_files.h"
#include "view/stw_view_win.h"
#include "view/view_texts.h"

namespace stw {

bool CSTWView::OnCommand(unsigned id) {
  switch (id) {
    case ID_EDIT_ITEM:
    case ID_EDIT_OK:
      OnEditItem();
      return true;
    case ID_MOVE_UP:
    case ID_MOVE_DOWN:
      OnMoveItem(id);
      return true;
    case ID_DELETE_ITEM:
      OnDeleteItem();
      return true;
    case ID_CLEAR_LIST:
      OnClearList();
      return true;
    case ID_CLEAR_ALL_LISTS:
      OnClearAllLists();
      return true;
    case ID_PASTE:
      OnPaste();
      return true;
    case ID_PASTE_ALL:
      OnPasteAll();
      return true;
    case ID_ADD_TEXT_LIST:
      OnAddList(kTextList);
      return true;
    case ID_ADD_FILES_LIST:
      OnAddList(kFileList);
      return true;
    case ID_GOTO_WEB_SITE:
      OnGotoWebSite();
      return true;
    default:
      break;
  }
  if (std::int32_t* flag = OptionFlag(m_options, id)) {
    Flip(*flag);
    return true;
  }
  return false;
}

bool CSTWView::OnCommandState(unsigned id, CommandState& state) {
  if (OptionCommandState(id, m_options, state)) return true;
  if (!hwnd() || !m_pDocument) return false;
  return ItemCommandState(id, CurrentShownList(), state);
}

void CSTWView::OnEditItem() {
  const ShownList shown = CurrentShownList();
  if (!CanEdit(shown)) return;
  const int selected = SelectedItem(shown);
  CSTWDoc& doc = GetDocument();
  const int current = doc.Current();
  if (!m_bEditing) {
    SetWindowTextUtf8(m_editItem.hwnd(), doc.Item(current, selected));
    SetEditMode(true);
    SetFocus(m_editItem.hwnd());
    return;
  }
  SetEditMode(false);
  std::string text = WindowText(m_editItem.hwnd());
  m_wndTextList.SetItemText(selected, ShownItemText(text), false);
  doc.ReplaceItem(current, selected, std::move(text));
  ShowList(current);
  SetFocus(m_wndTextList.hwnd());
}

void CSTWView::SetEditMode(bool editing) {
  m_bEditing = editing;
  const int lists = editing ? SW_HIDE : SW_SHOW;
  for (HWND window : {m_wndTextList.hwnd(), m_wndFileList.hwnd(), m_btnOptions.hwnd(), m_btnPaste.hwnd(),
                      m_btnPasteAll.hwnd(), m_btnClearAll.hwnd(), m_wndTabs.hwnd()}) {
    ShowWindow(window, lists);
  }
  const int editor = editing ? SW_SHOW : SW_HIDE;
  ShowWindow(m_editItem.hwnd(), editor);
  ShowWindow(m_btnOK.hwnd(), editor);
}

void CSTWView::OnMoveItem(unsigned id) {
  const ShownList shown = CurrentShownList();
  const std::optional<int> target = MoveTarget(id, shown);
  if (!target) return;
  CSTWDoc& doc = GetDocument();
  doc.SwapItems(doc.Current(), shown.selected, *target);
  GetCurrentListCtrl().SetSelectedItem(*target);
  // The refill keeps the selected position: the moved item stays selected.
  ShowList(doc.Current());
}

void CSTWView::OnDeleteItem() {
  const ShownList shown = CurrentShownList();
  const int selected = SelectedItem(shown);
  if (selected == -1) return;
  GetCurrentListCtrl().DeleteItem(selected);
  GetDocument().RemoveItem(GetDocument().Current(), selected);
}

void CSTWView::OnClearList() {
  CHTMLListCtrl& list = GetCurrentListCtrl();
  list.DeleteAllItems();
  list.SetSelectedItem(-1);
  InvalidateRect(list.hwnd(), nullptr, FALSE);
  GetDocument().ClearList(GetDocument().Current());
}

void CSTWView::OnClearAllLists() {
  for (CHTMLListCtrl* list : {&m_wndFileList, &m_wndTextList}) {
    list->DeleteAllItems();
    list->SetSelectedItem(-1);
  }
  GetDocument().ClearAllLists();
  ShowList(0);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void CSTWView::PasteSelectedItem() {
  WinClipboardWriter writer(hwnd());
  WinKeyInjector keys;
  stw::PasteSelectedItem({GetDocument(), m_bIgnoreNextChange, m_options.m_hTargetWnd, writer, keys},
                         GetCurrentListCtrl().GetSelectedItem());
}

void CSTWView::OnPaste() { PasteSelectedItem(); }

void CSTWView::OnPasteAll() {
  WinClipboardWriter writer(hwnd());
  WinKeyInjector keys;
  PasteAll({GetDocument(), m_bIgnoreNextChange, m_options.m_hTargetWnd, writer, keys});
}

LRESULT CSTWView::OnListNotify(NMHDR& header) {
  if (header.code == HLN_DBLCLK) {
    PasteSelectedItem();
  } else if (header.code == HLN_RBUTTONDOWN && header.hwndFrom == m_wndTextList.hwnd()) {
    POINT point{};
    GetCursorPos(&point);
    ShowPopupMenu(IDR_ITEM_MENU, point);
  }
  return 0;
}

void CSTWView::OnDropFiles(HDROP drop) {
  DropScope scope(drop);
  AppendDroppedPaths(GetDocument(), DroppedPaths(drop));
  ShowList(GetDocument().Current());
}

void CSTWView::OnGotoWebSite() { ShellExecuteA(nullptr, "open", STW_WEBSITE_URL, nullptr, nullptr, SW_SHOWNORMAL); }

}  // namespace stw
