// The clip window's keyboard: the keys that act beyond the focused control
// (switching and renaming lists, deleting the selected item, pressing the
// focused button, leaving the item editor), the item menu opened from the
// keyboard, and the focus cues that show once the keyboard is in use.

#include <windowsx.h>

#include <algorithm>

#include "framework/focus_cues_win.h"
#include "res/resource.h"
#include "view/stw_view_win.h"
#include "view/view_keys.h"

namespace stw {
namespace {

static_assert(kKeyTab == VK_TAB && kKeyReturn == VK_RETURN && kKeyPageUp == VK_PRIOR && kKeyPageDown == VK_NEXT &&
              kKeyDelete == VK_DELETE && kKeyF2 == VK_F2 && kKeyV == 'V');

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool TakesText(HWND window) { return (SendMessageW(window, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0; }

}  // namespace

void CSTWView::HideKeyboardCues() {
  SendMessageW(hwnd(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
}

void CSTWView::ShowKeyboardCues() {
  if (m_bKeyboardUsed) return;
  m_bKeyboardUsed = true;
  ShowFocusCues(hwnd());
}

KeyPlace CSTWView::PlaceOf(HWND window) const {
  if (IsListCtrl(window)) return KeyPlace::kList;
  if (window == m_wndTabs.hwnd()) return KeyPlace::kTabs;
  if (window == m_editItem.hwnd()) return KeyPlace::kItemEditor;
  for (const IconButton* button : {&m_btnOptions, &m_btnOK, &m_btnPaste, &m_btnPasteAll, &m_btnClearAll}) {
    if (window == button->hwnd()) return KeyPlace::kButton;
  }
  return TakesText(window) ? KeyPlace::kTextEntry : KeyPlace::kOther;
}

bool CSTWView::OnViewKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  ShowKeyboardCues();
  const KeyStroke stroke{static_cast<unsigned>(msg.wParam), KeyDown(VK_CONTROL), KeyDown(VK_SHIFT), KeyDown(VK_MENU)};
  switch (ViewKeyOf(stroke, PlaceOf(msg.hwnd), m_bEditing)) {
    case ViewKey::kNextList:
      SwitchList(true);
      return true;
    case ViewKey::kPreviousList:
      SwitchList(false);
      return true;
    case ViewKey::kRenameList:
      OnRenameCurrentList();
      return true;
    case ViewKey::kDeleteItem:
      DeleteByKey();
      return true;
    case ViewKey::kPastePlain:
      SendMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(ID_PASTE_PLAIN, 0), 0);
      return true;
    case ViewKey::kPressButton:
      // The form would run its default button ("OK") instead.
      SendMessageW(msg.hwnd, BM_CLICK, 0, 0);
      return true;
    case ViewKey::kFocusNext:
      SendMessageW(hwnd(), WM_NEXTDLGCTL, FALSE, FALSE);
      return true;
    case ViewKey::kFocusPrevious:
      SendMessageW(hwnd(), WM_NEXTDLGCTL, TRUE, FALSE);
      return true;
    case ViewKey::kTypeTab:
      SendMessageW(m_editItem.hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\t"));
      return true;
    case ViewKey::kNone:
      return false;
  }
  return false;
}

void CSTWView::SwitchList(bool forward) {
  const bool list_focused = IsListCtrl(GetFocus());
  const int next = SwitchedList(GetDocument().Current(), GetDocument().ListCount(), forward);
  if (next < 0) return;
  ShowList(next);
  // The list that had the focus may be hidden now: the shown one takes it.
  if (list_focused) SetFocus(GetCurrentListCtrl().hwnd());
}

void CSTWView::DeleteByKey() {
  CHTMLListCtrl& list = GetCurrentListCtrl();
  const int selected = SelectedItem(CurrentShownList());
  if (selected == -1) return;
  SendMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(ID_DELETE_ITEM, 0), 0);
  // As in a standard list, the item that takes the deleted one's place is
  // selected, so that Delete can be pressed again.
  const int count = list.GetItemCount();
  if (count > 0 && list.GetSelectedItem() == -1) list.SetSelectedItem(std::min(selected, count - 1));
}

bool CSTWView::OnContextMenu(HWND from, LPARAM lparam) {
  const bool from_keyboard = GET_X_LPARAM(lparam) == -1 && GET_Y_LPARAM(lparam) == -1;
  // A right click opened its menu as the button went down.
  if (!from_keyboard || !HasItemMenu(from)) return false;
  ShowItemMenu(ItemMenuPoint());
  return true;
}

POINT CSTWView::ItemMenuPoint() {
  CHTMLListCtrl& list_ctrl = GetCurrentListCtrl();
  HWND list = list_ctrl.hwnd();
  // Item rectangles are those of the last paint.
  UpdateWindow(list);
  RECT client{};
  GetClientRect(list, &client);
  POINT point{client.left, client.top};
  RECT item{};
  const int selected = SelectedItem(CurrentShownList());
  if (selected != -1 && list_ctrl.GetItemRect(selected, &item)) {
    // Under the item's left end; inside the list when the item reaches out of it.
    point = {item.left, std::clamp(item.bottom, client.top, client.bottom)};
  }
  ClientToScreen(list, &point);
  return point;
}

}  // namespace stw
