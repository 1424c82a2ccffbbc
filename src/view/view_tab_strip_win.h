#pragma once
// The clip window's tab strip: the system's tab control (which shows its
// own navigation arrows when the tabs do not fit) with a close button at
// its right end and in-place label editing. It tells its parent about
// selection changes, clicks, right clicks and finished label edits with a
// TabStripNotify naming the tab, its label, its item data and the hit point.

#include <windows.h>

#include <string>
#include <vector>

#include "framework/window_win.h"

namespace stw {

// Notification codes (NMHDR code of TabStripNotify).
inline constexpr UINT kTabSelChange = 0;
inline constexpr UINT kTabClick = static_cast<UINT>(-2);   // NM_CLICK
inline constexpr UINT kTabRClick = static_cast<UINT>(-5);  // NM_RCLICK
// The parent's non-zero result rejects the new label.
inline constexpr UINT kTabLabelUpdate = 4;

// Tab indexes reported for places that are no tab.
inline constexpr int kTabHitCloseButton = -5;
inline constexpr int kTabHitNothing = -6;

// The longest label the in-place editor takes.
inline constexpr int kTabEditLength = 30;

struct TabStripNotify {
  NMHDR hdr;
  int nItem;            // the tab, or one of the kTabHit values
  const char* pszText;  // its label; for kTabLabelUpdate the new label
  LPARAM lParam;        // its item data
  POINT ptHit;          // in the strip's client coordinates
};

class ViewTabStrip : public Window {
 public:
  ViewTabStrip() = default;
  ~ViewTabStrip() override;

  bool Create(HWND parent, const RECT& rect, UINT id);

  void DeleteAllItems();
  bool DeleteItem(int tab);
  // A tab with `label` at `position`; a label longer than the strip takes
  // is shown cut, and the in-place editor starts from the whole label.
  int InsertItem(int position, const std::string& label, LPARAM data);
  bool SetItemData(int tab, LPARAM data);
  LPARAM GetItemData(int tab) const;
  int GetItemCount() const;
  // The label as the tab shows it.
  std::string GetItemText(int tab) const;
  bool GetItemRect(int tab, RECT* rect) const;
  int GetCurSel() const;
  // Selects without telling the parent.
  void SetCurSel(int tab);

  // Starts editing the label of `tab` in place: 0 on success, non-zero
  // unless the tab exists and is the selected one.
  int EditLabel(int tab);
  HWND LabelEditor() const { return editor_; }
  // The system tab control inside the strip (mouse input goes there).
  HWND TabControl() const { return tabs_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  static LRESULT CALLBACK TabsProc(HWND tabs, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK EditorProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Notify(UINT code, int tab, const char* text, POINT hit);
  int HitTest(POINT point) const;
  void EndLabelEdit(bool accept);
  void Layout();

  HWND tabs_ = nullptr;
  WNDPROC tabs_proc_ = nullptr;
  POINT last_press_{};
  HWND close_ = nullptr;
  HWND editor_ = nullptr;
  WNDPROC editor_proc_ = nullptr;
  int edited_tab_ = -1;
  bool ending_edit_ = false;
  // Whole labels, by tab.
  std::vector<std::string> labels_;
};

}  // namespace stw
