/*
 * Draws links over a subclassed edit control: the control paints its text first, then the links in
 * view are drawn again on top, underlined and coloured. WindowProc leads painting, scrolling, text
 * changes, mouse movement and a changed selection to PaintLinks, which rescans before it draws.
 * The scan fills m_wstrText, m_strText and m_links together, and ranges are meaningful only
 * against the texts of the same scan. Hit tests read that stored scan, so both button handlers
 * rescan before they look up a link.
 */
#include "controls/hyper_edit_win.h"

#include <windowsx.h>

#include <algorithm>

#include "controls/link_open_win.h"
#include "framework/reflect_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

constexpr int kHelpProgramHandCursor = 106;

POINT PointFromLParam(LPARAM lparam) { return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

// EM_POSFROMCHAR answers x in the low word and y in the high word, signed.
POINT PositionOf(LRESULT position) {
  return {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
}

}  // namespace

bool CHyperEdit::Bind(HWND edit) {
  // The steps below all send messages to or query hwnd(), so they run only once the control has
  // been taken over.
  if (!Subclass(edit)) return false;
  MakeLinkFont();
  LoadHandCursor();
  // With no callback given, the ticks arrive as WM_TIMER in WindowProc. Polling is needed because
  // a plain edit control sends no notification when only its selection changes.
  m_nTimerID = SetTimer(hwnd(), kSelectionTimerId, kSelectionTimerMs, nullptr);
  return true;
}

bool CHyperEdit::IsLink(std::string_view word) const { return HasLinkPrefix(word); }

INT_PTR CHyperEdit::OpenLink(const std::string& link, int show_command) {
  return OpenLinkInDefaultProgram(link, show_command);
}

// The underlined copy of the control's font, and the height of one line in
// that font; both follow later font changes so that links stay on the text.
void CHyperEdit::MakeLinkFont() {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0));
  // WM_GETFONT answers null when the control draws in the system font.
  if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  LOGFONTW logfont{};
  GetObjectW(font, sizeof(logfont), &logfont);
  // Only the underline differs from the control's font, so the redrawn characters cover the ones
  // already painted.
  logfont.lfUnderline = TRUE;
  m_fontLink.reset(CreateFontIndirectW(&logfont));

  WindowDC dc(hwnd());
  if (!dc) return;
  SelectedObject selected(dc.get(), font);
  RECT measured{};
  // DT_CALCRECT only measures and draws nothing. IsBelowText uses the height to find the lower
  // edge of the last line.
  DrawTextUtf8(dc.get(), "Test Line", &measured, DT_CALCRECT | DT_SINGLELINE);
  m_nLineHeight = measured.bottom - measured.top;
}

void CHyperEdit::LoadHandCursor() {
  if (m_hHandCursor) return;
  wchar_t windows_dir[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryW(windows_dir, MAX_PATH);
  // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
  // more means there is no path in it.
  if (length > 0 && length < MAX_PATH) {
    const std::wstring path = std::wstring(windows_dir, length) + L"\\winhlp32.exe";
    UniqueModule help(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (help) {
      HCURSOR cursor = LoadCursorW(help.get(), MAKEINTRESOURCEW(kHelpProgramHandCursor));
      // The loaded cursor belongs to the module, which is released at the end of this block; the
      // copy stays valid afterwards.
      if (cursor) m_hOwnedHandCursor.reset(CopyIcon(cursor));
    }
  }
  // Never a missing cursor: without the help program's, the system's hand.
  m_hHandCursor = m_hOwnedHandCursor ? m_hOwnedHandCursor.get() : LoadCursorA(nullptr, IDC_HAND);
}

CHyperEdit::Selection CHyperEdit::GetSelection() const {
  Selection selection;
  // The positions are fetched through the two pointers because the message's return value has room
  // for only 16 bits of each.
  SendMessageW(hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&selection.start),
               reinterpret_cast<LPARAM>(&selection.end));
  return selection;
}

// EM_CHARFROMPOS gives the character and line as 16-bit values; the full
// index is rebuilt from the visible line so that a point on character 65,536
// + n never stands for character n.
std::optional<std::size_t> CHyperEdit::CharFromPos(POINT point) const {
  const LRESULT hit = SendMessageW(hwnd(), EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y));
  if (hit == -1) return std::nullopt;
  const auto first_line = static_cast<std::size_t>(SendMessageW(hwnd(), EM_GETFIRSTVISIBLELINE, 0, 0));
  const std::size_t line = first_line + ((HIWORD(hit) - first_line) & 0xFFFF);
  const LRESULT line_start = SendMessageW(hwnd(), EM_LINEINDEX, line, 0);
  if (line_start < 0) return std::nullopt;
  const LRESULT line_length = SendMessageW(hwnd(), EM_LINELENGTH, line_start, 0);
  if (line_length > 0xFFFF) return std::nullopt;  // a 16-bit index no longer names one character there
  const auto start = static_cast<std::size_t>(line_start);
  // Same rebuilding for the character: a line starting at 65,530 and a reported 4 give a
  // difference of 10, so index 65,540.
  return start + ((LOWORD(hit) - start) & 0xFFFF);
}

bool CHyperEdit::IsBelowText(POINT point) const {
  const int length = GetWindowTextLengthW(hwnd());
  // Empty text has no last character to ask the position of, so every point counts as outside it.
  if (length == 0) return true;
  const POINT last = PositionOf(SendMessageW(hwnd(), EM_POSFROMCHAR, length - 1, 0));
  // The qualified name picks the free function from link_scan.h; unqualified, the member of the
  // same name would be found.
  return stw::IsBelowText(point.y, last.y, m_nLineHeight);
}

void CHyperEdit::ScanVisibleLinks() {
  // Cleared first, so that the early return below leaves no ranges from an older text.
  m_links.clear();
  const int length = GetWindowTextLengthW(hwnd());
  // Links end within the index limit, so the text beyond it is never read;
  // one character more shows whether a word goes on past the limit.
  const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(length), kLinkIndexLimit + 1);
  // One unit more than wanted leaves room for the terminator; the next line trims the buffer to
  // what was really copied.
  m_wstrText.assign(wanted + 1, L'\0');
  m_wstrText.resize(static_cast<std::size_t>(GetWindowTextW(hwnd(), m_wstrText.data(), static_cast<int>(wanted + 1))));
  m_strText.resize(m_wstrText.size());
  // One byte per UTF-16 unit keeps indexes equal in both strings and in the control. Real UTF-8
  // would shift every index after the first non-ASCII character.
  std::transform(m_wstrText.begin(), m_wstrText.end(), m_strText.begin(),
                 [](wchar_t unit) { return static_cast<char>(unit < 0x80 ? unit : 0x80); });

  RECT rc{};
  SendMessageW(hwnd(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
  const std::optional<std::size_t> first = CharFromPos({rc.left, rc.top});
  const std::optional<std::size_t> last = CharFromPos({rc.right, rc.bottom});
  if (!first) return;
  // When the lower right corner names no character, the scan runs to the end of the text read.
  m_links = ScanLinks(m_strText, *first, last.value_or(m_strText.size()),
                      [this](std::string_view word) { return IsLink(word); });
}

std::string CHyperEdit::GetLinkAt(POINT point) const {
  const std::optional<std::size_t> c = CharFromPos(point);
  // CharFromPos asks the control as it is now while m_links dates from the last scan; the two
  // agree only while the text and the view are unchanged.
  if (!c) return {};
  const LinkRange* range = FindLinkAt(m_links, *c);
  return range ? TextOf(*range) : std::string();
}

std::string CHyperEdit::TextOf(const LinkRange& range) const {
  // Taken from the UTF-16 text, since m_strText has lost its non-ASCII characters.
  return Narrow(std::wstring_view(m_wstrText).substr(range.nStart, range.nLength));
}

void CHyperEdit::PaintLinks() {
  ScanVisibleLinks();
  if (m_links.empty()) return;
  RECT rc{};
  SendMessageW(hwnd(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
  WindowDC dc(hwnd());
  if (!dc) return;
  // The guards are destroyed in reverse order, so the font and the saved state are dealt with
  // while the DC still exists.
  SavedDC saved(dc.get());
  SelectedObject font(dc.get(), m_fontLink.get());
  SetBkMode(dc.get(), TRANSPARENT);
  // Keeps characters that are partly scrolled out from being drawn over the control's border.
  IntersectClipRect(dc.get(), rc.left, rc.top, rc.right, rc.bottom);

  const DWORD message_pos = GetMessagePos();
  // The position is in screen coordinates and can be negative on a monitor left of or above the
  // primary one, hence the signed macros.
  POINT mouse{GET_X_LPARAM(message_pos), GET_Y_LPARAM(message_pos)};
  ScreenToClient(hwnd(), &mouse);
  const std::string hovered = IsBelowText(mouse) ? std::string() : GetLinkAt(mouse);
  const Selection selection = GetSelection();

  for (const LinkRange& range : m_links) {
    // Hovering compares texts: every visible copy of the link brightens.
    const bool is_hovered = !hovered.empty() && TextOf(range) == hovered;
    SetTextColor(dc.get(), is_hovered ? m_crLinkHover : m_crLink);
    for (std::size_t j = range.nStart; j < std::size_t{range.nStart} + range.nLength && j < m_strText.size(); ++j) {
      // Selected characters keep the edit control's selection colours.
      if (!selection.empty() && j >= selection.start && j < selection.end) continue;
      // Each character is placed where the control has it, so a link follows line wrapping and
      // scrolling without any layout of its own.
      const POINT p = PositionOf(SendMessageW(hwnd(), EM_POSFROMCHAR, j, 0));
      TextOutW(dc.get(), p.x, p.y, &m_wstrText[j], 1);
    }
  }
}

void CHyperEdit::OnLButtonUp(POINT point) {
  // Taken and cleared at once, so that one press can open a link at most once, whichever way this
  // method returns.
  const std::string pressed = std::move(m_strPressedLink);
  m_strPressedLink.clear();
  // A release that ends a drag leaves a selection and is not a click.
  if (!GetSelection().empty() || IsBelowText(point)) return;
  ScanVisibleLinks();
  const std::string link = GetLinkAt(point);
  // Texts are compared, not positions: pressing on one copy of a link and releasing on another
  // copy opens it too.
  if (!link.empty() && link == pressed) OpenLink(link, SW_SHOW);
}

LRESULT CHyperEdit::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      DefaultProc(message, wparam, lparam);
      PaintLinks();
      return 1;
    case kReflectedCommand:
      if (HIWORD(wparam) != EN_CHANGE) return 0;
      PaintLinks();
      return 1;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // The control scrolls first, because the scan asks it which lines are now in view.
      const LRESULT result = DefaultProc(message, wparam, lparam);
      PaintLinks();
      return result;
    }
    case WM_SETCURSOR: {
      POINT point{};
      // This message carries no mouse position, so it is asked for. TRUE below stops further
      // processing, which would set another cursor.
      GetCursorPos(&point);
      ScreenToClient(hwnd(), &point);
      if (LOWORD(lparam) == HTCLIENT && !IsBelowText(point) && !GetLinkAt(point).empty()) {
        SetCursor(m_hHandCursor);
        return TRUE;
      }
      return DefaultProc(message, wparam, lparam);
    }
    case WM_MOUSEMOVE: {
      const LRESULT result = DefaultProc(message, wparam, lparam);
      const POINT point = PointFromLParam(lparam);
      // Moves the hover colour along with the mouse and refreshes m_links for the lookup that
      // follows.
      PaintLinks();
      if (!IsBelowText(point) && !GetLinkAt(point).empty()) SetCursor(m_hHandCursor);
      return result;
    }
    case WM_LBUTTONDOWN: {
      const POINT point = PointFromLParam(lparam);
      ScanVisibleLinks();
      m_strPressedLink = IsBelowText(point) ? std::string() : GetLinkAt(point);
      return DefaultProc(message, wparam, lparam);
    }
    case WM_LBUTTONUP: {
      // The control finishes its own handling first, so OnLButtonUp sees the final selection.
      const LRESULT result = DefaultProc(message, wparam, lparam);
      OnLButtonUp(PointFromLParam(lparam));
      return result;
    }
    case WM_TIMER: {
      const Selection selection = GetSelection();
      // Redrawing only on a change keeps the short timer from repainting continuously. It is
      // needed because the control repaints deselected characters in its own colours.
      if (!(selection == m_lastSelection)) PaintLinks();
      m_lastSelection = selection;
      return DefaultProc(message, wparam, lparam);
    }
    case WM_SETFONT: {
      // The control must hold the new font before MakeLinkFont asks for it.
      const LRESULT result = DefaultProc(message, wparam, lparam);
      MakeLinkFont();
      return result;
    }
    case WM_DESTROY: {
      const LRESULT result = DefaultProc(message, wparam, lparam);
      if (m_nTimerID) KillTimer(hwnd(), m_nTimerID);
      m_nTimerID = 0;
      return result;
    }
    default:
      return DefaultProc(message, wparam, lparam);
  }
}

}  // namespace stw
