// The clip window's tab strip and tooltip: one tab per list, switching,
// renaming, adding lists, the close button, and the whole text of a text
// item, or a larger picture, under the mouse.

#include "framework/message_box_win.h"
#include "res/resource.h"
#include "view/stw_view_win.h"
#include "view/view_texts.h"

namespace stw {
namespace {

constexpr UINT kRenameCommand = 1;
// Lists 0 and 1 are in every collection: their tabs do not close.
constexpr int kFirstClosableList = 2;

const char kEditLabelFailed[] =
    "EditLabel(...) failed.\nPossible errors:\n1. Item index out of range.\n2. Item not selected.\n"
    "3. CTCS_EDITLABELS style not specified.";
const char kInvalidLabel[] = "Invalid label name";

}  // namespace

void CSTWView::RebuildTabs() {
  m_wndTabs.DeleteAllItems();
  const CSTWDoc& doc = GetDocument();
  // Whole names: the strip cuts what it shows, and its rename editor
  // starts from the whole name.
  for (int i = 0; i < doc.ListCount(); ++i) m_wndTabs.InsertItem(i, doc.Name(i), i);
}

LRESULT CSTWView::OnTabNotify(NMHDR& header) {
  const auto& notify = reinterpret_cast<const TabStripNotify&>(header);
  switch (header.code) {
    case kTabSelChange:
      ShowList(static_cast<int>(notify.lParam));
      return 0;
    case static_cast<UINT>(NM_CLICK):
      OnTabClick(notify);
      return 0;
    case static_cast<UINT>(NM_RCLICK):
      OnTabRClick(notify);
      return 0;
    case kTabLabelUpdate:
      return OnTabLabelUpdate(notify);
    default:
      return 0;
  }
}

void CSTWView::OnTabClick(const TabStripNotify& notify) {
  // A tab marked by a right click is already selected in the strip, so a
  // click on it changes no selection: the click itself shows its list.
  if (notify.nItem >= 0) {
    if (notify.lParam != GetDocument().Current()) ShowList(static_cast<int>(notify.lParam));
    return;
  }
  if (notify.nItem != kTabHitClose || GetDocument().Current() < kFirstClosableList) return;
  // The collection keeps every list: closing hides nothing for good, it
  // goes back to the first list, and the rebuild brings the tab back.
  m_wndTabs.DeleteItem(m_wndTabs.GetCurSel());
  ShowList(-1);
}

void CSTWView::OnTabRClick(const TabStripNotify& notify) {
  // The strip's own buttons have no menu.
  if (notify.nItem == kTabHitClose || notify.nItem == kTabHitScrollLeft || notify.nItem == kTabHitScrollRight) return;
  if (notify.nItem != kTabHitNothing) m_wndTabs.SetCurSel(notify.nItem);

  UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  AppendMenuW(menu.get(), MF_STRING, kRenameCommand, L"&Rename");
  POINT point = notify.ptHit;
  ClientToScreen(m_wndTabs.hwnd(), &point);
  const UINT chosen = TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0,
                                     hwnd(), nullptr);
  if (chosen != kRenameCommand) return;
  if (m_wndTabs.EditLabel(notify.nItem) != 0) ShowMessage(hwnd(), kEditLabelFailed, MB_OK);
}

void CSTWView::OnRenameCurrentList() {
  // A tab marked by a right click gives way to the current list's.
  const int current = GetDocument().Current();
  m_wndTabs.SetCurSel(current);
  if (m_wndTabs.EditLabel(current) != 0) ShowMessage(hwnd(), kEditLabelFailed, MB_OK);
}

LRESULT CSTWView::OnTabLabelUpdate(const TabStripNotify& notify) {
  const std::string label = notify.pszText ? notify.pszText : "";
  if (label.empty()) {
    ShowMessage(hwnd(), kInvalidLabel, MB_OK);
    return 1;
  }
  GetDocument().RenameList(static_cast<int>(notify.lParam), label);
  return 0;
}

void CSTWView::OnAddList(ClipKind kind) {
  CSTWDoc& doc = GetDocument();
  const int added = doc.ListCount();
  const std::string name = NewListName(kind, added + 1);
  switch (kind) {
    case kFileList:
      doc.AddFileList(name);
      break;
    case kPictureList:
      doc.AddPictureList(name);
      break;
    default:
      doc.AddTextList(name);
      break;
  }
  ShowList(added);
}

void CSTWView::OnTooltipDisplay(TooltipDisplayNotify& display) {
  const int id = GetDlgCtrlID(display.hwndTool);
  if (id != IDC_TEXT_LIST && id != IDC_PICTURE_LIST) return;
  CHTMLListCtrl& list_ctrl = id == IDC_TEXT_LIST ? m_wndTextList : m_wndPictureList;
  RECT window{};
  GetWindowRect(list_ctrl.hwnd(), &window);
  const POINT point{display.pt->x - window.left, display.pt->y - window.top};
  BOOL outside = TRUE;
  const int item = list_ctrl.HitTest(point, &outside);
  if (outside || item >= list_ctrl.GetItemCount()) return;
  // A picture shows larger under its size; until the preview is made the
  // size shows alone, and the balloon is asked again when it comes.
  display.ti->text = ShownItemText(list_ctrl.GetItemText(item));
  display.ti->picture = list_ctrl.GetItemPreview(item);
  RECT rect{};
  if (!list_ctrl.GetItemRect(item, &rect)) return;
  display.pt->x = rect.left + window.left + 1;
  display.pt->y = rect.bottom + window.top + 1;
}

}  // namespace stw
