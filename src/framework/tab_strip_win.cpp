/*
 * Draws and runs a strip of tabs in a child window and tells the parent through WM_NOTIFY what the
 * user did with it. Painting, hit tests and item rectangles compute the layout afresh from the
 * labels and client size, so they agree on where a tab is. Mouse, keyboard and accessibility
 * selections meet in SelectAsUser, which notifies the parent; SetCurSel, for the program's own
 * changes, does not. Renaming puts an edit control over the selected tab, and its end comes back
 * as a posted message with the edit's serial number. Code that would shift the renamed tab's index
 * ends the edit first.
 */
#include "framework/tab_strip_win.h"

#include <windowsx.h>

#include "base/dpi.h"
#include "framework/dpi_win.h"
#include "framework/handles_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

const char kTabStripClass[] = "StwTabStrip";
constexpr UINT kEndLabelEdit = WM_USER + 1;  // wparam: 1 commit, 0 cancel; lparam: which edit

POINT PointFromLParam(LPARAM lparam) { return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }
RECT ToRect(const TabBox& box) { return {box.left, box.top, box.right, box.bottom}; }

// The rename editor is at least this wide at 96 DPI.
constexpr int kMinEditorWidth = 120;

void DrawArrow(HDC dc, const TabBox& box, bool left, int dpi) {
  const int cx = (box.left + box.right) / 2;
  const int cy = (box.top + box.bottom) / 2;
  // The sign turns the triangle round: at 96 DPI a left arrow has its point at cx - 2 and its
  // upright side, 8 high, at cx + 2.
  const int tip = ScaleForDpi(left ? -2 : 2, dpi);
  const int half = ScaleForDpi(4, dpi);
  const POINT points[3] = {{cx + tip, cy}, {cx - tip, cy - half}, {cx - tip, cy + half}};
  SelectedObject brush(dc, GetStockObject(BLACK_BRUSH));
  Polygon(dc, points, 3);
}

void DrawCross(HDC dc, const TabBox& box, int dpi) {
  const int cx = (box.left + box.right) / 2;
  const int cy = (box.top + box.bottom) / 2;
  const int in = ScaleForDpi(3, dpi);
  // LineTo leaves out its end point, so the strokes aim one unit further than where they start, to
  // look even on both sides.
  const int out = ScaleForDpi(4, dpi);
  UniquePen pen(CreatePen(PS_SOLID, ScaleForDpi(2, dpi), GetSysColor(COLOR_BTNTEXT)));
  // Declared after `pen`, so it is destroyed first; a GDI pen must not be deleted while it is
  // selected.
  SelectedObject selected(dc, pen.get());
  MoveToEx(dc, cx - in, cy - in, nullptr);
  LineTo(dc, cx + out, cy + out);
  MoveToEx(dc, cx + in, cy - in, nullptr);
  LineTo(dc, cx - out, cy + out);
}

}  // namespace

// The in-place editor: Enter keeps the new label, Escape drops it, leaving
// the editor keeps it. The end is posted to the strip, which destroys the
// editor outside the editor's own message handling.
class TabStrip::LabelEditor : public Window {
 public:
  LabelEditor(HWND strip, LPARAM serial) : strip_(strip), serial_(serial) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case WM_GETDLGCODE:
        // Inside a dialog, Enter and Escape would otherwise go to the default and Cancel buttons
        // instead of the editor.
        return DLGC_WANTALLKEYS | DefaultProc(message, wparam, lparam);
      case WM_KEYDOWN:
        if (wparam == VK_RETURN || wparam == VK_ESCAPE) {
          PostMessageW(strip_, kEndLabelEdit, wparam == VK_RETURN, serial_);
          return 0;
        }
        break;
      case WM_CHAR:
        // The key press has already posted the end, but its translated character still arrives,
        // and a single-line edit control beeps at it. 27 is Escape.
        if (wparam == '\r' || wparam == 27) return 0;  // no beep
        break;
      case WM_KILLFOCUS:
        // This can also come while an edit ended by Enter or Escape is being torn down. That
        // second end then finds no editor, or one with a newer serial, and does nothing.
        PostMessageW(strip_, kEndLabelEdit, 1, serial_);
        break;
      default:
        break;
    }
    return DefaultProc(message, wparam, lparam);
  }

 private:
  HWND strip_;
  LPARAM serial_;  // an end posted by an earlier editor must not end this one
};

TabStrip::TabStrip() : accessible_(*this) {}
TabStrip::~TabStrip() { CancelLabelEdit(); }

bool TabStrip::Create(HWND parent, int id, const RECT& rect, unsigned styles) {
  WNDCLASSEXA window_class{};
  window_class.lpszClassName = kTabStripClass;
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // The buttons hang on the right edge, so a new size needs the whole strip painted again, not
  // just the uncovered part.
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  if (!RegisterWindowClass(window_class)) return false;
  styles_ = styles;
  font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // WS_CLIPCHILDREN keeps the strip's own painting from covering the rename editor, which is its
  // child.
  return Window::Create(0, kTabStripClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

void TabStrip::SetStyles(unsigned styles) {
  styles_ = styles;
  if (!(styles_ & kTabEditLabels)) CancelLabelEdit();
  Redraw();
}

int TabStrip::InsertItem(int index, const std::string& label, LPARAM data) {
  if (index < 0) return -1;
  // An index past the end appends: 10 with three tabs inserts at 3, and that real position is
  // returned.
  const int at = std::min(index, GetItemCount());
  // A tab added behind the one being renamed leaves its editor in place.
  if (at <= editing_index_) CancelLabelEdit();
  tabs_.insert(tabs_.begin() + at, Tab{label, data});
  // Keeps the same tab selected: with tab 2 selected, an insertion at 1 makes it 3. With no
  // selection, -1 stays as it is.
  if (selected_ >= at) ++selected_;
  Redraw();
  return at;
}

// Deleting the selected tab leaves none selected, and the parent isn't notified; the caller picks
// a successor with SetCurSel.
bool TabStrip::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return false;
  CancelLabelEdit();
  tabs_.erase(tabs_.begin() + index);
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    --selected_;
  }
  // Keeps the scroll position on an existing tab, or at 0 once the strip is empty.
  first_visible_ = std::min(first_visible_, std::max(GetItemCount() - 1, 0));
  Redraw();
  return true;
}

void TabStrip::DeleteAllItems() {
  CancelLabelEdit();
  tabs_.clear();
  selected_ = -1;
  first_visible_ = 0;
  Redraw();
}

bool TabStrip::SetItemData(int index, LPARAM data) {
  if (index < 0 || index >= GetItemCount()) return false;
  tabs_[static_cast<std::size_t>(index)].data = data;
  return true;
}

// An index out of range gives 0, which looks the same as a stored 0.
LPARAM TabStrip::GetItemData(int index) const {
  return index >= 0 && index < GetItemCount() ? tabs_[static_cast<std::size_t>(index)].data : 0;
}

std::string TabStrip::GetItemText(int index) const {
  return index >= 0 && index < GetItemCount() ? tabs_[static_cast<std::size_t>(index)].label : std::string();
}

bool TabStrip::SetItemText(int index, const std::string& label) {
  if (index < 0 || index >= GetItemCount()) return false;
  tabs_[static_cast<std::size_t>(index)].label = label;
  Redraw();
  return true;
}

bool TabStrip::GetItemRect(int index, RECT* rect) const {
  if (index < 0 || index >= GetItemCount()) return false;
  const TabBox box = Layout().tabs[static_cast<std::size_t>(index)];
  // A tab scrolled out of view has no rectangle, and `rect` stays untouched; callers that use it
  // regardless set it to zeros first. A partly visible tab gives its clipped part.
  if (box.empty()) return false;
  *rect = ToRect(box);
  return true;
}

// Sends the parent no kTabSelChange, so the parent can call it while handling one without starting
// a loop. -1 clears the selection and leaves the scroll position alone.
bool TabStrip::SetCurSel(int index) {
  if (index < -1 || index >= GetItemCount()) return false;
  if (index != selected_) CancelLabelEdit();
  const bool changed = index != selected_;
  selected_ = index;
  first_visible_ = FirstVisibleShowing(LabelWidths(), index, first_visible_, Metrics());
  Redraw();
  // Accessibility clients hear of real changes only; selecting the same tab again merely scrolls
  // it into view.
  if (changed) AccessibleHost::NotifySelection(hwnd(), index);
  return true;
}

int TabStrip::EditLabel(int index) {
  // The result is 0 when the editor opened and 1 when it was refused. Only the selected tab can be
  // renamed, and only while some of it is in view.
  if (!(styles_ & kTabEditLabels) || index < 0 || index >= GetItemCount() || index != selected_) return 1;
  RECT rect{};
  if (!GetItemRect(index, &rect)) return 1;
  CancelLabelEdit();
  HWND edit = CreateWindowExW(0, L"EDIT", Widen(tabs_[static_cast<std::size_t>(index)].label).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect.left, rect.top,
                              std::max<int>(rect.right - rect.left, ScaleForDpi(kMinEditorWidth, DpiForWindow(hwnd()))),
                              rect.bottom - rect.top, hwnd(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (!edit) return 1;
  // Read after CancelLabelEdit, so it can't be an older editor, and before SetFocus below, so it
  // isn't the new one.
  focus_before_edit_ = GetFocus();
  // The new serial makes ends still queued from earlier editors recognizable as stale.
  editor_ = std::make_unique<LabelEditor>(hwnd(), ++edit_serial_);
  editor_->Subclass(edit);
  editing_index_ = index;
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  // The whole name shows even when longer; typing stops at the limit.
  SendMessageW(edit, EM_LIMITTEXT, kMaxEditChars, 0);
  // The whole name is selected, so typing replaces it.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
  return 0;
}

HWND TabStrip::GetLabelEditor() const { return editor_ ? editor_->hwnd() : nullptr; }

void TabStrip::CancelLabelEdit() {
  if (!editor_) return;
  // Taking the editor out of the member first makes a nested call, set off by the window's
  // destruction, return at once. The local pointer keeps the object alive until its window is
  // gone.
  std::unique_ptr<LabelEditor> editor = std::move(editor_);
  editing_index_ = -1;
  // Must be asked before Destroy, after which the editor can't hold the focus. If the user had
  // already gone elsewhere, the focus stays there.
  const bool had_focus = GetFocus() == editor->hwnd();
  editor->Destroy();
  // The keyboard goes back where it was before the edit, not to nowhere.
  if (!had_focus) return;
  const bool back = focus_before_edit_ && IsWindow(focus_before_edit_) && IsWindowVisible(focus_before_edit_);
  SetFocus(back ? focus_before_edit_ : hwnd());
}

void TabStrip::EndLabelEdit(bool commit) {
  if (!editor_) return;
  // Index and text are fetched first because CancelLabelEdit resets the one and destroys the
  // window holding the other.
  const int index = editing_index_;
  const std::string text = WindowText(editor_->hwnd());
  CancelLabelEdit();
  if (!commit || index < 0 || index >= GetItemCount()) return;
  RECT rect{};
  GetItemRect(index, &rect);
  // The parent sees the new text while the tab still has the old label; a non-zero answer refuses
  // the change.
  if (Notify(kTabLabelUpdate, index, {rect.left, rect.top}, text.c_str()) != 0) return;
  // The parent may have rebuilt the tabs meanwhile.
  if (index < GetItemCount()) SetItemText(index, text);
}

std::vector<int> TabStrip::LabelWidths() const {
  std::vector<int> widths;
  WindowDC dc(hwnd());
  // Still one entry for each tab, since the layout's boxes are looked up by tab index.
  if (!dc) return std::vector<int>(tabs_.size(), 0);
  SelectedObject font(dc.get(), font_);
  for (const Tab& tab : tabs_) {
    // Measures the shortened label in the strip's font, as OnPaint draws it, so that box and text
    // match.
    const std::string shown = ShortenTabLabel(tab.label);
    widths.push_back(TextExtentUtf8(dc.get(), shown).cx);
  }
  return widths;
}

TabStripMetrics TabStrip::Metrics() const {
  RECT client{};
  GetClientRect(hwnd(), &client);
  // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
  return {client.right, client.bottom, (styles_ & kTabCloseButton) != 0, (styles_ & kTabAutoHideScrollButtons) != 0,
          DpiForWindow(hwnd())};
}

TabStripLayout TabStrip::Layout() const { return LayOutTabs(LabelWidths(), first_visible_, Metrics()); }

int TabStrip::HitTest(POINT point) const { return HitTestTabs(Layout(), point.x, point.y); }

LRESULT TabStrip::Notify(UINT code, int item, POINT point, const char* text) {
  const bool on_tab = item >= 0 && item < GetItemCount();
  // A copy, so that pszText stays valid even when the parent renames or deletes the tab while
  // handling the message.
  const std::string label = on_tab ? tabs_[static_cast<std::size_t>(item)].label : std::string();
  TabStripNotify record{};
  record.hdr.hwndFrom = hwnd();
  record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd()));
  record.hdr.code = code;
  record.nItem = item;
  // A given text, the proposed name in a rename, takes the place of the tab's label. For the
  // buttons and empty space, `item` is a kTabHit value, the data is 0 and the text is null unless
  // given.
  record.pszText = text ? text : (on_tab ? label.c_str() : nullptr);
  record.lParam = on_tab ? tabs_[static_cast<std::size_t>(item)].data : 0;
  record.ptHit = point;
  // Sent, not posted: `record` lives on this stack frame, and the parent's answer is the result.
  return SendMessageW(GetParent(hwnd()), WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

void TabStrip::Redraw() {
  // The setters may run before the window exists, and InvalidateRect with a null handle would
  // repaint all windows.
  if (hwnd()) InvalidateRect(hwnd(), nullptr, TRUE);
}

void TabStrip::OnPaint() {
  PaintScope paint(hwnd());
  HDC dc = paint.get();
  RECT client{};
  GetClientRect(hwnd(), &client);
  // The background is painted here because WM_ERASEBKGND is answered without erasing.
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const TabStripLayout layout = Layout();
  SelectedObject font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  {
    // The clipping lasts for this block only: tabs can't spill over the buttons, and the buttons
    // are drawn after it has been lifted.
    SavedDC saved(dc);
    IntersectClipRect(dc, 0, 0, layout.tab_area_right, client.bottom);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
      const TabBox& box = layout.tabs[i];
      if (box.empty()) continue;
      RECT rect = ToRect(box);
      const bool selected = static_cast<int>(i) == selected_;
      if (selected) FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
      DrawEdge(dc, &rect, selected ? EDGE_RAISED : BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_RIGHT);
      const std::string shown = ShortenTabLabel(tabs_[i].label);
      // DT_NOPREFIX shows an ampersand in a name as it is; DT_END_ELLIPSIS shortens the text of a
      // tab cut off at the edge.
      DrawTextUtf8(dc, shown, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      if (selected && ShowsFocus()) {
        const int inset = ScaleForDpi(3, DpiForWindow(hwnd()));
        // Shrinks the rectangle only after the text was drawn, which needs its full size.
        InflateRect(&rect, -inset, -inset);
        DrawFocusRect(dc, &rect);
      }
    }
  }
  for (const TabBox* box : {&layout.scroll_left, &layout.scroll_right, &layout.close}) {
    if (box->empty()) continue;
    RECT rect = ToRect(*box);
    DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
  }
  const int dpi = DpiForWindow(hwnd());
  if (!layout.scroll_left.empty()) DrawArrow(dc, layout.scroll_left, true, dpi);
  if (!layout.scroll_right.empty()) DrawArrow(dc, layout.scroll_right, false, dpi);
  if (!layout.close.empty()) DrawCross(dc, layout.close, dpi);
}

void TabStrip::OnLButtonDown(POINT point) {
  const TabStripLayout layout = Layout();
  const int hit = HitTestTabs(layout, point.x, point.y);
  // Remembered for WM_LBUTTONUP, which reports a click only if the release hits the same thing.
  // Scrolling and selecting happen here, on the press.
  pressed_hit_ = hit;
  if (hit == kTabHitScrollLeft && first_visible_ > 0) {
    --first_visible_;
    Redraw();
  } else if (hit == kTabHitScrollRight && CanScrollRight(layout)) {
    ++first_visible_;
    Redraw();
  } else if (hit >= 0 && hit != selected_) {
    SelectAsUser(hit, point);
  }
}

bool TabStrip::ShowsFocus() const {
  // The focus rectangle also obeys the window's cue state, which WM_UPDATEUISTATE changes.
  return GetFocus() == hwnd() && !focus_cues_.hidden();
}

void TabStrip::OnKeyDown(WPARAM key) {
  const int count = GetItemCount();
  if (count == 0) return;
  int index = selected_;
  switch (key) {
    case VK_LEFT:
      // Selection stops at the ends without wrapping. With nothing selected (-1), Left gives
      // max(-2, 0) = 0 and Right gives min(0, count - 1) = 0, so both pick the first tab.
      index = std::max(selected_ - 1, 0);
      break;
    case VK_RIGHT:
      index = std::min(selected_ + 1, count - 1);
      break;
    case VK_HOME:
      index = 0;
      break;
    case VK_END:
      index = count - 1;
      break;
    default:
      return;
  }
  // At either end the key changes nothing, so the parent gets no notification.
  if (index == selected_) return;
  RECT rect{};
  // This is the corner before any scrolling; for a tab out of view it stays (0, 0).
  GetItemRect(index, &rect);
  SelectAsUser(index, {rect.left, rect.top});
}

void TabStrip::OnContextMenu(LPARAM lparam) {
  // Only the keyboard's request (Shift+F10, the Menu key) at (-1, -1): a
  // right click has told the parent already.
  if (GET_X_LPARAM(lparam) != -1 || GET_Y_LPARAM(lparam) != -1) return;
  RECT rect{};
  // With no selection, or the selected tab scrolled away, the request counts as one for the strip
  // itself, at its lower left corner.
  const bool shown = GetItemRect(selected_, &rect);
  const int item = shown ? selected_ : kTabHitNothing;
  if (!shown) GetClientRect(hwnd(), &rect);
  // Under the tab's left end, as a right click there would.
  Notify(static_cast<UINT>(NM_RCLICK), item, {rect.left, rect.bottom});
}

void TabStrip::SelectAsUser(int index, POINT point) {
  CancelLabelEdit();
  selected_ = index;
  first_visible_ = FirstVisibleShowing(LabelWidths(), index, first_visible_, Metrics());
  Redraw();
  AccessibleHost::NotifySelection(hwnd(), index);
  // Comes last, when selection and scrolling are settled, since the parent may call back into the
  // strip or change its tabs.
  Notify(kTabSelChange, index, point);
}

std::string TabStrip::Name() const { return AccessibleWindowName(hwnd()); }

std::string TabStrip::ChildName(int index) const { return GetItemText(index); }

bool TabStrip::ChildRect(int index, RECT& rect) const { return GetItemRect(index, &rect); }

std::string TabStrip::DefaultAction(int index) const { return index >= 0 ? "Switch" : std::string(); }

bool TabStrip::DoDefaultAction(int index) {
  if (index < 0 || index >= GetItemCount()) return false;
  // No pointer was involved, so the point is (-1, -1). A tab already selected counts as done
  // without a notification.
  if (index != selected_) SelectAsUser(index, POINT{-1, -1});
  return true;
}

LRESULT TabStrip::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // Padding and buttons follow the new DPI; the parent gives the font.
  if (message == DpiChangedMessage()) {
    // The editor was sized for the old DPI, so the edit ends instead of being moved.
    CancelLabelEdit();
    // Tabs change width with the DPI, which can push the selected one out of view.
    first_visible_ = FirstVisibleShowing(LabelWidths(), selected_, first_visible_, Metrics());
    Redraw();
    return 0;
  }
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the erasing as done; OnPaint fills the whole client area, and filling it twice
      // would flicker.
      return 1;
    case WM_SETFONT:
      // A null font brings back the stock one. The sender still owns the font and must keep it
      // alive while the strip uses it.
      font_ = wparam ? reinterpret_cast<HFONT>(wparam) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
      if (LOWORD(lparam)) Redraw();
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE:
      // A narrower strip may cut off the selected tab, so it is scrolled back into view; without a
      // selection the position stays.
      first_visible_ = FirstVisibleShowing(LabelWidths(), selected_, first_visible_, Metrics());
      return DefaultProc(message, wparam, lparam);
    case WM_LBUTTONDOWN:
      OnLButtonDown(PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONUP: {
      const POINT point = PointFromLParam(lparam);
      const int hit = HitTest(point);
      // A press on tab 1 released over tab 2 gives no click.
      const bool same_place = hit == pressed_hit_;
      pressed_hit_ = kTabHitNothing;
      if (same_place) Notify(static_cast<UINT>(NM_CLICK), hit, point);
      return 0;
    }
    case WM_RBUTTONUP: {
      const POINT point = PointFromLParam(lparam);
      // The message isn't passed on, because the default handling would turn it into a
      // WM_CONTEXTMENU for the same click.
      Notify(static_cast<UINT>(NM_RCLICK), HitTest(point), point);
      return 0;
    }
    case WM_GETDLGCODE:
      // Asks a dialog for the arrow keys only, so Tab still moves on to the next control.
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      OnKeyDown(wparam);
      return DefaultProc(message, wparam, lparam);
    case WM_CONTEXTMENU:
      OnContextMenu(lparam);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Redraw();
      // Accessible children count from 1, with 0 for the strip itself: selected tab 2 is reported
      // as child 3, and no selection (-1) as 0.
      if (message == WM_SETFOCUS) NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd(), OBJID_CLIENT, selected_ + 1);
      return DefaultProc(message, wparam, lparam);
    case WM_UPDATEUISTATE:
      focus_cues_.Update(wparam);
      Redraw();
      return DefaultProc(message, wparam, lparam);
    case kEndLabelEdit:
      // If editor 4 has ended and editor 5 is open, a late end with serial 4 is dropped here.
      if (lparam == edit_serial_) EndLabelEdit(wparam != 0);
      return 0;
    case WM_GETOBJECT: {
      LRESULT result = 0;
      if (accessible_.OnGetObject(hwnd(), wparam, lparam, result)) return result;
      return DefaultProc(message, wparam, lparam);
    }
    case WM_DESTROY:
      // WM_DESTROY reaches the strip before its children are destroyed, so the editor can still be
      // taken down in the usual way.
      CancelLabelEdit();
      return DefaultProc(message, wparam, lparam);
    default:
      return DefaultProc(message, wparam, lparam);
  }
}

}  // namespace stw
