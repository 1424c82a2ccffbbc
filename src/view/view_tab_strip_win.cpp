/*
 * Puts a system tab control, a close button and, during a label edit, a temporary edit box into
 * one child window. Messages to the tab control and the edit box pass through static procedures
 * that find the strip in the window's user data. The tab control's notifications come back to
 * WindowProc, and Notify passes them to the parent in one common form. The control holds the text
 * as shown while labels_ holds the whole labels under the same indexes, so an insertion or
 * deletion must change both.
 */
#include "view/view_tab_strip_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include "view/view_texts.h"

namespace stw {
namespace {

const char kStripClass[] = "StashwickTabStrip";
constexpr UINT kCloseButtonId = 1;
constexpr int kCloseButtonWidth = 18;

}  // namespace

// The windows must go while the strip still exists, because TabsProc and EditorProc reach it
// through a raw pointer.
ViewTabStrip::~ViewTabStrip() { Destroy(); }

bool ViewTabStrip::Create(HWND parent, const RECT& rect, UINT id) {
  WNDCLASSEXA window_class{};
  window_class.lpszClassName = kStripClass;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A class background given as a system colour has to be the colour index plus one.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  if (!RegisterWindowClass(window_class)) return false;
  if (!Window::Create(0, kStripClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                      rect.right - rect.left, rect.bottom - rect.top, parent,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)))) {
    return false;
  }
  HINSTANCE instance = GetModuleHandleA(nullptr);
  tabs_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_SINGLELINE, 0, 0, 0, 0,
                          hwnd(), nullptr, instance, nullptr);
  close_ = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, hwnd(),
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kCloseButtonId)), instance, nullptr);
  if (!tabs_ || !close_) return false;
  // TabsProc uses this pointer on every message, so it is stored before the procedure is replaced.
  SetWindowLongPtrA(tabs_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  tabs_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(tabs_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ViewTabStrip::TabsProc)));
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  SendMessageA(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageA(close_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  Layout();
  return true;
}

// Gives the button a fixed width at the right and the tab control the rest: with a client area 200
// wide, the tabs take 0 to 182 and the button 182 to 200. The tab control starts at the strip's
// origin, so a point in its client coordinates also serves as one in the strip's.
void ViewTabStrip::Layout() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  MoveWindow(tabs_, 0, 0, client.right - kCloseButtonWidth, client.bottom, TRUE);
  MoveWindow(close_, client.right - kCloseButtonWidth, 0, kCloseButtonWidth, client.bottom, TRUE);
}

void ViewTabStrip::DeleteAllItems() {
  if (editor_) EndLabelEdit(false);
  SendMessageA(tabs_, TCM_DELETEALLITEMS, 0, 0);
  labels_.clear();
}

bool ViewTabStrip::DeleteItem(int tab) {
  if (tab < 0 || tab >= GetItemCount()) return false;
  // edited_tab_ is a plain index that a deletion could shift, so an open edit is dropped first,
  // without asking the parent.
  if (editor_) EndLabelEdit(false);
  SendMessageA(tabs_, TCM_DELETEITEM, static_cast<WPARAM>(tab), 0);
  labels_.erase(labels_.begin() + tab);
  return true;
}

int ViewTabStrip::InsertItem(int position, const std::string& label, LPARAM data) {
  std::string shown = ShownTabLabel(label);
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = shown.data();
  item.lParam = data;
  const int at = static_cast<int>(SendMessageA(tabs_, TCM_INSERTITEMA, static_cast<WPARAM>(position),
                                               reinterpret_cast<LPARAM>(&item)));
  // The index the control returns, not the position asked for, decides where the whole label goes.
  // On failure (-1) nothing is added, which keeps labels_ in step with the control.
  if (at >= 0) labels_.insert(labels_.begin() + at, label);
  return at;
}

bool ViewTabStrip::SetItemData(int tab, LPARAM data) {
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  item.lParam = data;
  return SendMessageA(tabs_, TCM_SETITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item)) != 0;
}

LPARAM ViewTabStrip::GetItemData(int tab) const {
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  SendMessageA(tabs_, TCM_GETITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

int ViewTabStrip::GetItemCount() const { return static_cast<int>(SendMessageA(tabs_, TCM_GETITEMCOUNT, 0, 0)); }

std::string ViewTabStrip::GetItemText(int tab) const {
  char text[256] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(tabs_, TCM_GETITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
  return text;
}

bool ViewTabStrip::GetItemRect(int tab, RECT* rect) const {
  return SendMessageA(tabs_, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(rect)) != 0;
}

int ViewTabStrip::GetCurSel() const { return static_cast<int>(SendMessageA(tabs_, TCM_GETCURSEL, 0, 0)); }

// The control sends no TCN_SELCHANGE for TCM_SETCURSEL, so nothing reaches WindowProc to be passed
// on.
void ViewTabStrip::SetCurSel(int tab) { SendMessageA(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0); }

int ViewTabStrip::HitTest(POINT point) const {
  TCHITTESTINFO info{point, 0};
  const int tab = static_cast<int>(SendMessageA(tabs_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  // The control's -1 for a miss becomes -6, which the parent can tell from the close button's -5.
  return tab >= 0 ? tab : kTabHitNothing;
}

// Sends synchronously, so the parent's answer is the result. Without `text` the tab's whole label
// is sent; for a kTabHit value, which is negative, the label is empty and the item data 0.
LRESULT ViewTabStrip::Notify(UINT code, int tab, const char* text, POINT hit) {
  const bool is_tab = tab >= 0 && tab < GetItemCount();
  // A copy, so that pszText stays valid even if the parent changes the tabs while handling the
  // message.
  const std::string label = is_tab ? labels_[static_cast<std::size_t>(tab)] : std::string();
  TabStripNotify notify{};
  notify.hdr.hwndFrom = hwnd();
  notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd()));
  notify.hdr.code = code;
  notify.nItem = tab;
  notify.pszText = text ? text : label.c_str();
  notify.lParam = is_tab ? GetItemData(tab) : 0;
  notify.ptHit = hit;
  return SendMessageA(GetParent(hwnd()), WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

int ViewTabStrip::EditLabel(int tab) {
  if (tab < 0 || tab >= GetItemCount() || tab != GetCurSel()) return 1;
  if (editor_) EndLabelEdit(false);
  RECT rect{};
  GetItemRect(tab, &rect);
  // The edit box is a child of the strip, not of the tab control, so the tab's rectangle is
  // converted as two points.
  MapWindowPoints(tabs_, hwnd(), reinterpret_cast<POINT*>(&rect), 2);
  editor_ = CreateWindowExA(0, "EDIT", labels_[static_cast<std::size_t>(tab)].c_str(),
                            WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect.left, rect.top,
                            rect.right - rect.left + 40, rect.bottom - rect.top, hwnd(), nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!editor_) return 1;
  edited_tab_ = tab;
  SendMessageA(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // This limits what the user enters; a longer label already in the box stays whole.
  SendMessageA(editor_, EM_LIMITTEXT, kTabEditLength, 0);
  SendMessageA(editor_, EM_SETSEL, 0, -1);
  SetWindowLongPtrA(editor_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  editor_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ViewTabStrip::EditorProc)));
  // The box overlaps its sibling, the tab control, and must lie above it to be seen.
  SetWindowPos(editor_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Focus comes last, when EditorProc is in place to notice its loss.
  SetFocus(editor_);
  return 0;
}

// Closes the edit box and, if `accept` is set, offers its text to the parent. A result of 0 stores
// the whole text in labels_ and its shown form in the control; any other result leaves the old
// label.
void ViewTabStrip::EndLabelEdit(bool accept) {
  if (!editor_ || ending_edit_) return;
  ending_edit_ = true;
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(editor_)), '\0');
  GetWindowTextA(editor_, text.data(), static_cast<int>(text.size() + 1));
  HWND editor = editor_;
  const int tab = edited_tab_;
  // Cleared before the box is hidden: hiding or destroying it can take the focus away, and the
  // resulting WM_KILLFOCUS calls this method again with `accept` set. That nested call must return
  // at once, or Escape would store the text.
  editor_ = nullptr;
  edited_tab_ = -1;
  ShowWindow(editor, SW_HIDE);
  if (accept && tab < GetItemCount() && Notify(kTabLabelUpdate, tab, text.c_str(), {0, 0}) == 0) {
    std::string shown = ShownTabLabel(text);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = shown.data();
    SendMessageA(tabs_, TCM_SETITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    labels_[static_cast<std::size_t>(tab)] = text;
  }
  DestroyWindow(editor);
  ending_edit_ = false;
}

LRESULT CALLBACK ViewTabStrip::TabsProc(HWND tabs, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* strip = reinterpret_cast<ViewTabStrip*>(GetWindowLongPtrA(tabs, GWLP_USERDATA));
  // The tab control's click notifications carry no point: keep the press's.
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) {
    strip->last_press_ = {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  }
  // The control sends its notifications from inside this call, so the point has to be recorded
  // before it.
  return CallWindowProcA(strip->tabs_proc_, tabs, message, wparam, lparam);
}

LRESULT CALLBACK ViewTabStrip::EditorProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* strip = reinterpret_cast<ViewTabStrip*>(GetWindowLongPtrA(edit, GWLP_USERDATA));
  WNDPROC original = strip->editor_proc_;
  switch (message) {
    case WM_GETDLGCODE:
      // Enter and Escape end the edit here, not in the form around it.
      return DLGC_WANTALLKEYS | CallWindowProcA(original, edit, message, wparam, lparam);
    case WM_KEYDOWN:
      if (wparam == VK_RETURN || wparam == VK_ESCAPE) {
        // Enter accepts and Escape discards. The box is destroyed on return, so the key is not
        // passed on to it.
        strip->EndLabelEdit(wparam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wparam == '\r' || wparam == 27) return 0;
      break;
    case WM_KILLFOCUS:
      // Leaving the box, for instance by a click elsewhere, accepts the text as Enter does.
      strip->EndLabelEdit(true);
      break;
    default:
      break;
  }
  return CallWindowProcA(original, edit, message, wparam, lparam);
}

LRESULT ViewTabStrip::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == kCloseButtonId && HIWORD(wparam) == BN_CLICKED) {
        // The close button is reported as a click on tab -5, so the parent handles it along with
        // the clicks on tabs.
        Notify(kTabClick, kTabHitCloseButton, nullptr, {0, 0});
        return 0;
      }
      break;
    case WM_NOTIFY: {
      const NMHDR& header = *reinterpret_cast<const NMHDR*>(lparam);
      if (header.hwndFrom != tabs_) break;
      // The last mouse press, even when the selection was changed from the keyboard.
      const POINT hit = last_press_;
      switch (header.code) {
        case TCN_SELCHANGE:
          Notify(kTabSelChange, GetCurSel(), nullptr, hit);
          return 0;
        case NM_CLICK:
          Notify(kTabClick, HitTest(hit), nullptr, hit);
          return 0;
        case NM_RCLICK:
          Notify(kTabRClick, HitTest(hit), nullptr, hit);
          // Non-zero tells the control that the right click has been dealt with.
          return 1;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return DefaultProc(message, wparam, lparam);
}

}  // namespace stw
