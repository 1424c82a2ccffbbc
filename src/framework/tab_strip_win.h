#pragma once
// A strip of tabs, one per list, with a close button, scroll buttons that
// show only when the tabs do not fit, and in-place label editing.
//
// It tells its parent through WM_NOTIFY with a TabStripNotify record:
//   kTabSelChange (0)   a tab was selected with the mouse (never for SetCurSel);
//   NM_CLICK            left press and release over the same place;
//   NM_RCLICK           right button released, or Shift+F10 / the Menu key
//                       with the focus on the strip (then for the selected
//                       tab, at its bottom left);
//   kTabLabelUpdate (4) an in-place edit ended with Enter or by leaving the
//                       editor; pszText is the new label; a non-zero result
//                       keeps the old one.
// nItem is the tab index, or kTabHitClose (-5) on the close button,
// kTabHitScrollLeft/Right (-1, -2) on the scroll buttons, kTabHitNothing
// (-6) elsewhere. The record lives only during the call.
//
// It is a tab stop: with the focus, Left, Right, Home and End select a tab
// as a click does, and the selected tab shows a focus rectangle once the
// keyboard is in use (WM_UPDATEUISTATE). A click does not take the focus.

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/accessible_win.h"
#include "framework/focus_cues_win.h"
#include "framework/tab_strip_layout.h"
#include "framework/window_win.h"

namespace stw {

inline constexpr UINT kTabSelChange = 0;
inline constexpr UINT kTabLabelUpdate = 4;

struct TabStripNotify {
  NMHDR hdr;
  int nItem;
  const char* pszText;  // the tab's whole label (or the new one); null for no tab
  LPARAM lParam;        // the tab's item data; 0 for no tab
  POINT ptHit;          // in the strip's client coordinates
};

enum TabStripStyle : unsigned {
  kTabCloseButton = 1,
  kTabEditLabels = 2,
  kTabAutoHideScrollButtons = 4,
};

// Screen readers see a page-tab list with one page tab per tab; a tab's
// default action selects it as a click does.
class TabStrip : public Window, private AccessibleSource {
 public:
  // Characters the in-place editor accepts.
  static constexpr int kMaxEditChars = 30;

  TabStrip();
  ~TabStrip() override;

  bool Create(HWND parent, int id, const RECT& rect, unsigned styles);
  void SetStyles(unsigned styles);
  unsigned GetStyles() const { return styles_; }

  // Inserts before `index` (at the end when beyond); the new tab's index.
  int InsertItem(int index, const std::string& label, LPARAM data = 0);
  bool DeleteItem(int index);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(tabs_.size()); }
  bool SetItemData(int index, LPARAM data);
  LPARAM GetItemData(int index) const;
  std::string GetItemText(int index) const;  // the whole label
  bool SetItemText(int index, const std::string& label);
  bool GetItemRect(int index, RECT* rect) const;  // the visible part; false when scrolled out

  int GetCurSel() const { return selected_; }
  // Selects without notifying the parent, scrolling the tab into view.
  bool SetCurSel(int index);

  // Starts in-place editing of a tab's label: 0 when started, non-zero when
  // the tab does not exist, is not the selected one or label editing is off.
  int EditLabel(int index);
  HWND GetLabelEditor() const;

  int HitTest(POINT point) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  class LabelEditor;
  struct Tab {
    std::string label;
    LPARAM data = 0;
  };

  // AccessibleSource
  long Role() const override { return ROLE_SYSTEM_PAGETABLIST; }
  long ChildRole() const override { return ROLE_SYSTEM_PAGETAB; }
  std::string Name() const override;
  int ChildCount() const override { return GetItemCount(); }
  std::string ChildName(int index) const override;
  int SelectedChild() const override { return selected_; }
  bool ChildRect(int index, RECT& rect) const override;
  std::string DefaultAction(int index) const override;
  bool DoDefaultAction(int index) override;

  // Selects as a click does: the parent hears of it.
  void SelectAsUser(int index, POINT point);
  TabStripLayout Layout() const;
  std::vector<int> LabelWidths() const;
  TabStripMetrics Metrics() const;
  LRESULT Notify(UINT code, int item, POINT point, const char* text = nullptr);
  void EndLabelEdit(bool commit);
  void CancelLabelEdit();
  void OnPaint();
  void OnLButtonDown(POINT point);
  void OnKeyDown(WPARAM key);
  void OnContextMenu(LPARAM lparam);
  bool ShowsFocus() const;
  void Redraw();

  std::vector<Tab> tabs_;
  int selected_ = -1;
  int first_visible_ = 0;
  int pressed_hit_ = kTabHitNothing;
  unsigned styles_ = 0;
  HFONT font_ = nullptr;
  std::unique_ptr<LabelEditor> editor_;
  int editing_index_ = -1;
  LPARAM edit_serial_ = 0;
  HWND focus_before_edit_ = nullptr;
  FocusCues focus_cues_;
  AccessibleHost accessible_;
};

}  // namespace stw
