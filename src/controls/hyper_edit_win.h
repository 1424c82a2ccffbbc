#pragma once
// CHyperEdit: a multi-line edit control that draws the "http://" and
// "mailto:" links of its visible text underlined in the link colours,
// brightens the one under the mouse, shows a hand cursor over links and opens
// a link when the left button goes down and comes up on the same link with
// nothing selected.
//
// The parent binds it to an existing edit control (Bind) and sets and reads
// the text as with any edit control. The parent must pass its WM_COMMAND
// messages through ReflectToChild (framework/reflect_win.h): the control
// consumes its own EN_CHANGE there to redraw the links, and the parent does
// not receive that notification.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/link_scan.h"
#include "framework/handles_win.h"
#include "framework/window_win.h"

namespace stw {

class CHyperEdit : public Window {
 public:
  static constexpr UINT_PTR kSelectionTimerId = 0x6969;
  static constexpr UINT kSelectionTimerMs = 10;
  static constexpr COLORREF kLinkColor = RGB(92, 92, 154);
  static constexpr COLORREF kLinkHoverColor = RGB(168, 168, 230);

  CHyperEdit() = default;

  // Takes over a multi-line edit control: link font, hand cursor, line
  // height and the selection-watch timer exist from here on.
  bool Bind(HWND edit);

  // What counts as a link; a derived control may widen or narrow it. Opening
  // still needs one of the two link prefixes.
  virtual bool IsLink(std::string_view word) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

  // Opens a link that was clicked. Result as the shell's: above 32 on success.
  virtual INT_PTR OpenLink(const std::string& link, int show_command);

 private:
  struct Selection {
    DWORD start = 0;
    DWORD end = 0;
    bool empty() const { return start == end; }
    friend bool operator==(const Selection&, const Selection&) = default;
  };

  void MakeLinkFont();
  void LoadHandCursor();
  void PaintLinks();
  void ScanVisibleLinks();
  std::string GetLinkAt(POINT point) const;
  // A link's text as of the last scan, UTF-8.
  std::string TextOf(const LinkRange& range) const;
  std::optional<std::size_t> CharFromPos(POINT point) const;
  bool IsBelowText(POINT point) const;
  Selection GetSelection() const;
  void OnLButtonUp(POINT point);

  UINT_PTR m_nTimerID = 0;
  int m_nLineHeight = 0;
  UniqueFont m_fontLink;
  std::string m_strPressedLink;
  UniqueIcon m_hOwnedHandCursor;  // the help program's cursor, copied
  HCURSOR m_hHandCursor = nullptr;
  // The text as of the last scan, up to the link index limit, as the control
  // holds it (UTF-16, indexed like its characters), and the same text one
  // byte per unit for the link rules: the unit below 0x80, else 0x80.
  std::wstring m_wstrText;
  std::string m_strText;
  std::vector<LinkRange> m_links;
  COLORREF m_crLink = kLinkColor;
  COLORREF m_crLinkHover = kLinkHoverColor;
  Selection m_lastSelection;
};

}  // namespace stw
