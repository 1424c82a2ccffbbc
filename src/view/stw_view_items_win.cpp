// The clip window's commands: the item commands, pasting, dropped files,
// the item menu, the option flips and the web site.

#include <string>
#include <vector>

#include "framework/dropped_paths_win.h"
#include "base/wide_text_win.h"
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
    case ID_PASTE_PLAIN:
      PasteSelectedItem(PasteForm::kPlainText);
      return true;
    case ID_ADD_TEXT_LIST:
      OnAddList(kTextList);
      return true;
    case ID_ADD_FILES_LIST:
      OnAddList(kFileList);
      return true;
    case ID_ADD_PICTURES_LIST:
      OnAddList(kPictureList);
      return true;
    case ID_GOTO_WEB_SITE:
      OnGotoWebSite();
      return true;
    case ID_FOCUS_TOP_ITEM:
      OnFocusTopItem();
      return true;
    case ID_FIND:
      if (!m_bEditing) m_finder.Open();
      return true;
    case IDCANCEL:  // Escape in the form
      m_finder.Close();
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
  // Without a watcher the capture switches switch nothing: shown off.
  if (m_bWatchTried && !m_exchange.watching() && IsCaptureSwitch(id)) {
    state = {false, false};
    return true;
  }
  if (OptionCommandState(id, m_options, state)) return true;
  if (!hwnd() || !m_pDocument) return false;
  if (id == ID_FIND) {
    state.enabled = !m_bEditing;
    return true;
  }
  // Moving and clearing act on the whole list, not on what a find shows.
  if (m_finder.ShowsFoundItems() && (id == ID_MOVE_UP || id == ID_MOVE_DOWN || id == ID_CLEAR_LIST)) {
    state.enabled = false;
    return true;
  }
  return ItemCommandState(id, CurrentShownList(), state);
}

void CSTWView::OnFocusTopItem() {
  // An open edit keeps the focus: the user's text is not thrown away.
  if (m_bEditing) {
    SetFocus(m_editItem.hwnd());
    return;
  }
  CHTMLListCtrl& list = GetCurrentListCtrl();
  if (list.GetItemCount() > 0) {
    list.SetSelectedItem(0);
    list.EnsureVisible(0);
  }
  SetFocus(list.hwnd());
}

void CSTWView::OnEditItem() {
  CSTWDoc& doc = GetDocument();
  if (m_bEditing) {
    // OK stores into the item that was opened, wherever it is now; while a
    // file list is on show it does nothing and editing goes on.
    if (!m_editedItem || !IsListOfTexts(doc.Current())) return;
    const ItemPosition edited = *m_editedItem;
    m_editedItem.reset();
    SetEditMode(false);
    doc.ReplaceItem(edited.list, edited.item, WindowText(m_editItem.hwnd()));
    ShowList(doc.Current());
    SetFocus(GetCurrentListCtrl().hwnd());
    return;
  }
  const ShownList shown = CurrentShownList();
  if (!CanEdit(shown)) return;
  m_editedItem = ItemPosition{doc.Current(), m_finder.ItemOfRow(SelectedItem(shown))};
  SetWindowTextUtf8(m_editItem.hwnd(), doc.Item(m_editedItem->list, m_editedItem->item));
  SetEditMode(true);
  SetFocus(m_editItem.hwnd());
}

void CSTWView::StorePendingEdit() {
  if (!m_bEditing || !m_editedItem) return;
  std::string text = WindowText(m_editItem.hwnd());
  if (text != GetDocument().Item(m_editedItem->list, m_editedItem->item)) {
    GetDocument().ReplaceItem(m_editedItem->list, m_editedItem->item, std::move(text));
  }
}

void CSTWView::EndEditOfLostItem() {
  SetEditMode(false);
  ShowList(GetDocument().Current());
  // Told once the change that removed the item has run its course.
  PostMessageW(hwnd(), kEditedItemLost, 0, 0);
}

void CSTWView::SetEditMode(bool editing) {
  m_bEditing = editing;
  const int lists = editing ? SW_HIDE : SW_SHOW;
  for (HWND window : {m_wndTextList.hwnd(), m_wndFileList.hwnd(), m_wndPictureList.hwnd(), m_btnOptions.hwnd(),
                      m_btnPaste.hwnd(), m_btnPasteAll.hwnd(), m_btnClearAll.hwnd(), m_wndTabs.hwnd()}) {
    ShowWindow(window, lists);
  }
  ShowWindow(m_finder.BoxWindow(), m_finder.IsOpen() && !editing ? SW_SHOW : SW_HIDE);
  const int editor = editing ? SW_SHOW : SW_HIDE;
  ShowWindow(m_editItem.hwnd(), editor);
  ShowWindow(m_btnOK.hwnd(), editor);
}

void CSTWView::OnMoveItem(unsigned id) {
  const ShownList shown = CurrentShownList();
  const std::optional<int> target = MoveTarget(id, shown);
  if (!target || m_finder.ShowsFoundItems()) return;
  CSTWDoc& doc = GetDocument();
  // The selection goes with the moved item.
  doc.SwapItems(doc.Current(), shown.selected, *target);
  GetCurrentListCtrl().EnsureVisible(*target);
}

void CSTWView::OnDeleteItem() {
  const ShownList shown = CurrentShownList();
  const int selected = m_finder.ItemOfRow(SelectedItem(shown));
  if (selected == -1) return;
  // The list control drops the item and its selection as the report comes.
  GetDocument().RemoveItem(GetDocument().Current(), selected);
}

void CSTWView::OnClearList() {
  if (!m_finder.ShowsFoundItems()) GetDocument().ClearList(GetDocument().Current());
}

void CSTWView::OnClearAllLists() {
  GetDocument().ClearAllLists();
  ShowList(0);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void CSTWView::PasteSelectedItem(PasteForm form) {
  ReportPaste(
      m_exchange.PasteSelectedItem(GetDocument(), m_finder.ItemOfRow(GetCurrentListCtrl().GetSelectedItem()), form));
}

void CSTWView::OnPaste() { PasteSelectedItem(); }

void CSTWView::OnPasteAll() {
  // While finding, the found items only, in their order.
  ReportPaste(m_finder.ShowsFoundItems() ? m_exchange.PasteItems(GetDocument(), m_finder.Found().Items())
                                          : m_exchange.PasteAll(GetDocument()));
}

void CSTWView::ReportPaste(PasteOutcome outcome) {
  const std::string_view notice = PasteNotice(outcome);
  // Over the top of the list the item came from.
  if (!notice.empty()) ShowNotice(std::string(notice), kPasteNoticeMs);
}

void CSTWView::ShowNotice(const std::string& text, unsigned duration_ms) {
  RECT list{};
  GetWindowRect(GetCurrentListCtrl().hwnd(), &list);
  m_noticeBalloon.ShowNotice({(list.left + list.right) / 2, list.top + (list.bottom - list.top) / 4}, text,
                             duration_ms);
}

LRESULT CSTWView::OnListNotify(NMHDR& header) {
  if (header.code == HLN_DBLCLK) {
    PasteSelectedItem();
  } else if (header.code == HLN_RBUTTONDOWN && HasItemMenu(header.hwndFrom)) {
    POINT point{};
    GetCursorPos(&point);
    ShowItemMenu(point);
  } else if (header.code == HLN_PREVIEWREADY) {
    // The balloon over the picture shows it now.
    m_tooltip.Refresh();
  }
  return 0;
}

void CSTWView::ShowItemMenu(POINT screen_point) {
  UniqueMenu menu(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_ITEM_MENU)));
  if (!menu) return;
  const int selected = m_finder.ItemOfRow(SelectedItem(CurrentShownList()));
  if (selected != -1) m_menuItem = ItemPosition{GetDocument().Current(), selected};
  // The view sets the entries' states as the menu opens; the chosen command
  // runs on the item the menu was opened on, wherever changes made while
  // the menu was open have moved it.
  const UINT command = TrackPopupMenu(GetSubMenu(menu.get(), 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                      screen_point.x, screen_point.y, 0, hwnd(), nullptr);
  const bool opened_on_item = selected != -1;
  const std::optional<ItemPosition> item = m_menuItem;
  m_menuItem.reset();
  if (command == 0) return;
  const bool item_command =
      command == ID_EDIT_ITEM || command == ID_PASTE || command == ID_PASTE_PLAIN || command == ID_DELETE_ITEM;
  if (opened_on_item && !item) {
    if (item_command) return;  // the item is gone
  } else if (item) {
    if (item->list != GetDocument().Current()) ShowList(item->list);
    const int row = m_finder.RowOfItem(item->item);
    if (row == -1 && item_command) return;  // no longer among the found items
    GetCurrentListCtrl().SetSelectedItem(row);
  }
  SendMessageW(hwnd(), WM_COMMAND, command, 0);
}

void CSTWView::OnDropFiles(HDROP drop) {
  DropScope scope(drop);
  AppendDroppedPaths(GetDocument(), DroppedPaths(drop));
  ShowList(GetDocument().Current());
}

void CSTWView::OnGotoWebSite() {
  ShellExecuteW(nullptr, L"open", Widen(STW_WEBSITE_URL).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace stw
