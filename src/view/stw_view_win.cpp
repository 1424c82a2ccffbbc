#include "view/stw_view_win.h"

#include <algorithm>
#include <utility>

#include "framework/dpi_win.h"
#include "base/invalid_argument.h"
#include "framework/menu_states_win.h"
#include "framework/message_box_win.h"
#include "framework/reflect_win.h"
#include "res/resource.h"
#include "view/layout.h"
#include "view/view_texts.h"

namespace stw {
namespace {

constexpr DWORD kListStyle = HLS_GRIDLINES | HLS_IMAGES;
// Stamps of kept paths checked per showing of a file list: changed files
// get their new icon within a few refreshes without a full pass over the
// disk for a long list.
constexpr std::size_t kIconRecheckBudget = 64;

// The form's own dialog procedure: everything is the view's WindowProc's.
INT_PTR CALLBACK FormProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// One line of the box's font with the edit's borders and margins.
int FindBoxHeight(HWND box) {
  WindowDC dc(box);
  SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  return metrics.tmHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 4;
}

}  // namespace

CSTWView::CSTWView(Options& options) : m_options(options) {}

CSTWView::~CSTWView() {
  if (m_pDocument) m_pDocument->SetObserver(nullptr);
  Destroy();
}

bool CSTWView::CreateView(HWND frame, Document& document) {
  m_pDocument = &dynamic_cast<CSTWDoc&>(document);
  m_pDocument->SetObserver(this);
  HWND form = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_STASHWICK_FORM), frame, &FormProc, 0);
  if (!form) return false;
  if (!Subclass(form) || !OnCreate()) {
    DestroyWindow(form);
    return false;
  }
  ShowWindow(form, SW_SHOW);
  return true;
}

bool CSTWView::OnCreate() {
  HWND view = hwnd();
  if (!MakeTextItemImages(DpiForWindow(view))) return false;

  if (!m_tooltip.Create(view) || !m_noticeBalloon.Create(view)) return false;

  struct ButtonSetup {
    IconButton& button;
    int id;
    int icon;
  };
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const ButtonSetup& setup : {ButtonSetup{m_btnOptions, IDC_OPTIONS_BUTTON, IDI_OPTIONS},
                                   ButtonSetup{m_btnOK, ID_EDIT_OK, IDI_OK}, ButtonSetup{m_btnPaste, ID_PASTE, IDI_PASTE},
                                   ButtonSetup{m_btnPasteAll, ID_PASTE_ALL, IDI_PASTE_ALL},
                                   ButtonSetup{m_btnClearAll, ID_CLEAR_LIST, IDI_CLEAR_ALL}}) {
    if (!setup.button.Bind(GetDlgItem(view, setup.id)) || !setup.button.LoadIcon(instance, setup.icon)) return false;
  }
  // The options button drops the options menu down; the view owns it, so
  // it sets the entries' states as the menu opens.
  if (!m_btnOptions.LoadDropDownMenu(instance, IDR_OPTIONS_MENU)) return false;

  if (!m_editItem.Bind(GetDlgItem(view, IDC_ITEM_EDITOR))) return false;
  // The editor holds whole items, however long.
  SendMessageW(m_editItem.hwnd(), EM_SETLIMITTEXT, 0, 0);

  // The strip takes the place the form keeps for it.
  HWND tab_place = GetDlgItem(view, IDC_TABS);
  const RECT tab_rect = WindowRectIn(view, tab_place);
  DestroyWindow(tab_place);
  if (!m_wndTabs.Create(view, IDC_TABS, tab_rect, kTabCloseButton | kTabEditLabels | kTabAutoHideScrollButtons)) {
    return false;
  }

  const RECT provisional{0, 14, 100, 300};
  const DWORD list_style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
  if (!m_wndFileList.Create(view, provisional, IDC_FILE_LIST, list_style)) return false;
  if (!m_wndTextList.Create(view, provisional, IDC_TEXT_LIST, list_style)) return false;
  if (!m_wndPictureList.Create(view, provisional, IDC_PICTURE_LIST, list_style & ~WS_VISIBLE)) return false;
  // A double click pastes: that is an item's default action for screen readers.
  for (const ListPane& pane : ListPanes()) pane.ctrl->SetItemActionName("Paste");
  m_wndTextList.SetImageList(m_imlTextItems.get());
  m_wndFileList.SetImageList(g_SystemImageList.get());
  if (!m_finder.Create(view, IDC_FIND_BOX)) return false;
  // Enter in a list control ends up as "OK", which starts editing.
  SendMessageW(view, DM_SETDEFID, ID_EDIT_OK, 0);
  // Tab goes from the tabs to the find box (when open), the list and on to the buttons.
  SetWindowPos(m_wndTabs.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(m_finder.BoxWindow(), m_wndTabs.hwnd(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(m_wndTextList.hwnd(), m_finder.BoxWindow(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(m_wndFileList.hwnd(), m_wndTextList.hwnd(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(m_wndPictureList.hwnd(), m_wndFileList.hwnd(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The mouse sees no focus rectangles until the keyboard is used.
  HideKeyboardCues();
  KeepFormPlacement();
  return true;
}

void CSTWView::OnInitialUpdate() {
  // A new or opened collection ends any edit of the old one's item.
  if (m_bEditing) SetEditMode(false);
  m_editedItem.reset();
  m_menuItem.reset();
  for (const ListPane& pane : ListPanes()) {
    ShowWindow(pane.ctrl->hwnd(), pane.ctrl == &m_wndTextList ? SW_SHOW : SW_HIDE);
    pane.ctrl->SetListStyle(kListStyle);
    pane.items->SetList(-1);
    pane.ctrl->SetOwnerData(pane.items, 0);
    pane.ctrl->SetSelectedItem(-1);
  }
  m_nShownList = -1;
  RebuildTabs();
  RefreshFileIcons();
  if (!m_bWatchTried) StartWatching();
  m_tooltip.RemoveAllTools();
  m_tooltip.AddTool(m_wndTextList.hwnd());
  m_tooltip.AddTool(m_wndPictureList.hwnd());
  LayoutControls();
  ShowList(-1);
}

bool CSTWView::PreTranslateMessage(MSG& msg) {
  m_tooltip.RelayEvent(msg);
  if (msg.hwnd != hwnd() && !IsChild(hwnd(), msg.hwnd)) return false;
  if (OnViewKey(msg)) return true;
  return IsDialogMessageW(hwnd(), &msg) != FALSE;
}

void CSTWView::LayoutControls() {
  if (!m_wndTabs || !m_wndTextList || !m_wndFileList) return;
  HWND view = hwnd();
  RECT client{};
  GetClientRect(view, &client);
  const RECT tabs = WindowRectIn(view, m_wndTabs.hwnd());
  const RECT options = WindowRectIn(view, m_btnOptions.hwnd());
  const RECT ok = WindowRectIn(view, m_btnOK.hwnd());
  const RECT text_list = WindowRectIn(view, m_wndTextList.hwnd());

  ClipWindowMetrics metrics;
  metrics.client = {client.left, client.top, client.right - client.left, client.bottom - client.top};
  metrics.tab_height = tabs.bottom - tabs.top;
  metrics.button_height = options.bottom - options.top;
  metrics.ok_button_width = ok.right - ok.left;
  metrics.current_list_height = text_list.bottom - text_list.top;
  metrics.dpi = DpiForWindow(view);
  const ClipWindowLayout layout = LayoutClipWindow(metrics);

  auto move = [](HWND window, const LayoutRect& r) { MoveWindow(window, r.left, r.top, r.width, r.height, TRUE); };
  move(m_wndTabs.hwnd(), layout.tabs);
  move(m_editItem.hwnd(), layout.lists);
  // An open find box takes the top of the lists' place.
  LayoutRect lists = layout.lists;
  if (m_finder.IsOpen()) {
    const int box_height = std::min(FindBoxHeight(m_finder.BoxWindow()), lists.height);
    move(m_finder.BoxWindow(), LayoutRect{lists.left, lists.top, lists.width, box_height});
    lists.top += box_height;
    lists.height -= box_height;
  }
  for (const ListPane& pane : ListPanes()) move(pane.ctrl->hwnd(), lists);
  for (IconButton* button : {&m_btnOptions, &m_btnPaste, &m_btnPasteAll, &m_btnClearAll}) {
    const RECT r = WindowRectIn(view, button->hwnd());
    MoveWindow(button->hwnd(), r.left, layout.button_top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  MoveWindow(m_btnOK.hwnd(), layout.ok_button_left, layout.button_top, ok.right - ok.left, ok.bottom - ok.top, TRUE);
}

void CSTWView::ShowList(int nList) {
  GetDocument().SelectList(nList == -1 ? 0 : nList);
  if (m_wndTabs.GetItemCount() != GetDocument().ListCount()) RebuildTabs();
  const int current = GetDocument().Current();
  const std::uint8_t kind = GetDocument().Kind(current);
  const ListPane shown = PaneOfKind(kind);
  // While an item is edited the editor keeps the place of the lists.
  for (const ListPane& pane : ListPanes()) {
    if (pane.ctrl != shown.ctrl) ShowWindow(pane.ctrl->hwnd(), SW_HIDE);
  }
  ShowWindow(shown.ctrl->hwnd(), m_bEditing ? SW_HIDE : SW_SHOW);
  // The list on show already follows every change: only another list is
  // shown anew (the controls keep their selected positions).
  if (current == m_nShownList) return;
  if (kind == kFileList) m_fileIcons.Recheck(kIconRecheckBudget);
  ShowRows(*shown.ctrl, *shown.items, current);
  m_wndTabs.SetCurSel(current);
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CSTWView::OnCollectionChanged(const CollectionChange& change) {
  using Kind = CollectionChange::Kind;
  FollowHeldItems(change);
  switch (change.kind) {
    case Kind::kListAdded:
      m_wndTabs.InsertItem(change.list, GetDocument().Name(change.list), change.list);
      return;
    case Kind::kListRenamed:
      m_wndTabs.SetItemText(change.list, GetDocument().Name(change.list));
      return;
    case Kind::kReset:
      // Nothing of the old collection is asked for until the initial update.
      m_finder.Follow(change);
      m_nShownList = -1;
      for (const ListPane& pane : ListPanes()) {
        pane.items->SetList(-1);
        pane.ctrl->SetItemCount(0);
      }
      return;
    case Kind::kAllCleared:
      m_finder.Follow(change);
      for (const ListPane& pane : ListPanes()) {
        pane.ctrl->SetItemCount(0);
        pane.ctrl->SetSelectedItem(-1);
      }
      return;
    default:
      PassChangeToList(change);
      return;
  }
}

void CSTWView::FollowHeldItems(const CollectionChange& change) {
  if (m_menuItem && !FollowItem(*m_menuItem, change)) m_menuItem.reset();
  if (m_editedItem && !FollowItem(*m_editedItem, change)) {
    m_editedItem.reset();
    if (m_bEditing && change.kind != CollectionChange::Kind::kReset) EndEditOfLostItem();
  }
}

void CSTWView::RefreshFileIcons() { m_fileIcons.Clear(); }

bool CSTWView::IsListOfTexts(int list) const { return GetDocument().Kind(list) == kTextList; }

bool CSTWView::IsListOfFiles(int list) const { return GetDocument().Kind(list) == kFileList; }

CHTMLListCtrl& CSTWView::GetCurrentListCtrl() { return *PaneOfKind(GetDocument().Kind(GetDocument().Current())).ctrl; }

ShownList CSTWView::CurrentShownList() {
  CHTMLListCtrl& list = GetCurrentListCtrl();
  const CSTWDoc& doc = GetDocument();
  return {IsListOfTexts(doc.Current()), list.GetItemCount(), list.GetSelectedItem(),
          doc.Kind(doc.Current()) == kPictureList};
}

HWND CSTWView::MainWindow() const { return GetAncestor(hwnd(), GA_ROOT); }

void CSTWView::ShowMainWindow() { ShowWindow(MainWindow(), SW_SHOW); }

void CSTWView::StartWatching(WatcherCalls calls) {
  m_bWatchTried = true;
  if (!m_exchange.Start(hwnd(), kClipboardSnapshots, std::move(calls))) PostMessageW(hwnd(), kWatchFailed, 0, 0);
}

void CSTWView::OnDrawClipboard() { m_exchange.FileSnapshots(GetDocument()); }

LRESULT CSTWView::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if ((message == WM_COMMAND || message == WM_DRAWITEM) && ReflectToChild(message, wparam, lparam, &result)) {
    return result;
  }
  if (message == DpiChangedMessage()) {
    OnDpiChanged(static_cast<int>(wparam));
    return 0;
  }
  switch (message) {
    case WM_SIZE:
      result = DefaultProc(message, wparam, lparam);
      LayoutControls();
      return result;
    case WM_COMMAND: {
      // Menus and accelerators (no control) and the buttons send commands;
      // other control notifications are not commands.
      const bool from_control = lparam != 0;
      if (from_control && HIWORD(wparam) != BN_CLICKED) break;
      if (OnCommand(LOWORD(wparam))) return 0;
      // Not ours: the frame offers it to the application.
      return SendMessageW(MainWindow(), WM_COMMAND, wparam, lparam);
    }
    case WM_NOTIFY: {
      NMHDR& header = *reinterpret_cast<NMHDR*>(lparam);
      if (header.hwndFrom == m_wndTabs.hwnd()) return OnTabNotify(header);
      if (IsListCtrl(header.hwndFrom)) return OnListNotify(header);
      if (header.hwndFrom == m_tooltip.hwnd() && header.code == kTooltipBeforeShow) {
        OnTooltipDisplay(reinterpret_cast<TooltipDisplayNotify&>(header));
        return 0;
      }
      break;
    }
    case WM_CONTEXTMENU:
      if (OnContextMenu(reinterpret_cast<HWND>(wparam), lparam)) return 0;
      break;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wparam));
      return 0;
    case kEditedItemLost:
      ShowMessage(hwnd(), kEditedItemDeleted);
      return 0;
    case kClipboardSnapshots:
      OnDrawClipboard();
      return 0;
    case kWatchFailed:
      ShowMessage(hwnd(), kCannotWatchClipboard + m_exchange.start_error());
      return 0;
    case WM_DESTROY:
      // The watcher posts to this window: it goes first.
      m_exchange.Stop();
      break;
    case WM_INITMENUPOPUP:
      result = DefaultProc(message, wparam, lparam);
      UpdateMenuStates(reinterpret_cast<HMENU>(wparam),
                       [this](unsigned id, CommandState& state) { return OnCommandState(id, state); });
      return result;
    default:
      break;
  }
  return DefaultProc(message, wparam, lparam);
}

}  // namespace stw
