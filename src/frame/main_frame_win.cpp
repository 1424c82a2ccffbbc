/*
 * Runs the program's main window: its toolbar, start-up picture, timers, global hotkey and
 * notification icon, and its moves between the desktop and the notification area. OnCreate reads
 * the stored placement into m_savedPlacement and ActivateFrame applies it; the follower's tick
 * later writes to the same structure. m_bInNotificationArea marks a frame hidden on purpose, and
 * WindowProc strips show requests while it is set, so the code that brings the window back clears
 * it first. DestroyFrame saves state and stops the timers before the icon and window go.
 */
#include "frame/main_frame_win.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <windowsx.h>

#include "frame/follower_win.h"
#include "clipboard/copy_privacy.h"
#include "frame/hotkey_dialog_win.h"
#include "frame/ignored_programs_dialog_win.h"
#include "frame/simple_splash_wnd_win.h"
#include "frame/start_with_windows_win.h"
#include "framework/app_win.h"
#include "framework/command_routing.h"
#include "framework/menu_states_win.h"
#include "framework/registry_win.h"
#include "framework/running_copy_win.h"
#include "res/resource.h"

namespace stw {
namespace {

// The count has to change with the list: with too few entries the array is silently filled up with
// 0.
constexpr std::array<unsigned, 19> kToolBarButtons = {
    ID_FILE_OPEN,   ID_FILE_SAVE,      kToolBarSeparator, ID_AUTO_ADJUST, ID_STOP_ALL_COLLECTS,
    kToolBarSeparator, ID_PASTE,       ID_PASTE_ALL,      kToolBarSeparator, ID_DELETE_ITEM,
    ID_CLEAR_LIST,  kToolBarSeparator, ID_ADD_TEXT_LIST,  ID_ADD_FILES_LIST, kToolBarSeparator,
    ID_MOVE_UP,     ID_MOVE_DOWN,      kToolBarSeparator, ID_EDIT_ITEM,
};

// The tool bar's images drawn at 100, 125, 150 and 200 %.
constexpr ToolBarArt kToolBarArt[] = {
    {32, IDR_TOOLBAR}, {40, IDB_TOOLBAR_40}, {48, IDB_TOOLBAR_48}, {64, IDB_TOOLBAR_64}};
constexpr COLORREF kToolBarTransparent = RGB(0xC0, 0xC0, 0xC0);
const char kToolBarText[] = "16777216 Color (44x40 buttons)";
// The start-up picture drawn at 100, 150 and 200 %.
constexpr SplashArt kSplashArt[] = {{96, IDB_SPLASH}, {144, IDB_SPLASH_150}, {192, IDB_SPLASH_200}};
const char kPlacementKey[] = "Main Frame";
const char kPlacementValue[] = "Placement";
// Whether a window above `window` covers part of it. The shell's own
// surfaces (the taskbar, its notification area, tool tips) float above
// everything and do not count: a click on the icon may even make the
// notification area the foreground window.
bool IsCovered(HWND window) {
  RECT mine;
  if (!GetWindowRect(window, &mine)) return false;
  constexpr LONG kShellSurface = WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  // GW_HWNDPREV steps upwards in the z-order, so the walk visits just the windows above this one
  // and ends with null at the top.
  for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    RECT theirs;
    RECT common;
    // Any one of the shell styles is enough to pass a window over. Windows owned by the frame,
    // such as its dialogs, have it as their root owner and do not cover it either.
    if (!IsWindowVisible(above) || IsIconic(above) || (GetWindowLongW(above, GWL_EXSTYLE) & kShellSurface) ||
        GetAncestor(above, GA_ROOTOWNER) == window || !GetWindowRect(above, &theirs)) {
      continue;
    }
    // Rectangles that only share an edge do not intersect: a frame ending at 500 is not covered by
    // a window starting at 500.
    if (IntersectRect(&common, &mine, &theirs)) return true;
  }
  return false;
}

}  // namespace

CMainFrame::CMainFrame(Options& options, bool start_hidden) : options_(options), m_bStartHidden(start_hidden) {
  m_savedPlacement.length = sizeof m_savedPlacement;
  // 0 says there is no placement to apply; ActivateFrame tests for it.
  m_savedPlacement.showCmd = 0;
}

std::span<const unsigned> CMainFrame::ToolBarButtons() { return kToolBarButtons; }

void CMainFrame::PreCreateWindow(WNDCLASSEXA& window_class, DWORD& style, DWORD& ex_style) {
  // A private class without styles, cursor, background or icon: the bars and
  // the view cover the client area, and the icon is set per window.
  window_class.lpszClassName = kClassName;
  window_class.style = 0;
  window_class.hCursor = nullptr;
  window_class.hbrBackground = nullptr;
  window_class.hIcon = nullptr;
  // Keeps the frame's own painting off the bars and the view.
  style |= WS_CLIPCHILDREN;
  ex_style &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

int CMainFrame::OnCreate() {
  std::optional<CSimpleSplashWnd> splash;
  if (!m_bStartHidden) {
    splash.emplace(hwnd(), kSplashArt);
    splash->SetStatusText("Initializing the Command Manager ...");
  }

  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Shared icons from LoadIcon need no freeing.
  HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

  // Both failures return before any timer, icon or hotkey exists, so there is nothing to undo.
  if (!GetMenu(hwnd())) return -1;
  if (!m_toolBar.Create(hwnd(), IDR_TOOLBAR, kToolBarArt, kToolBarTransparent, kToolBarButtons, kToolBarText)) {
    return -1;
  }
  AddToolBar(m_toolBar);
  // This only reads the placement; the window moves when ActivateFrame runs.
  LoadPlacement();

  if (splash) {
    // The wait blocks this thread. A start in the notification area has no picture and so no
    // delay.
    Sleep(kSplashTimeMs);
    splash->DestroyWindow();
  }
  SetTimer(hwnd(), kFollowerTimerId, kFollowerPeriodMs, nullptr);
  AddNotifyIcon();
  // A stored key that another program took meanwhile stays stored, unused.
  m_hotKey.Set(hwnd(), options_.m_nHotKey);
  return 0;
}

void CMainFrame::ActivateFrame(int show_command) {
  // The exchange makes the hidden start happen once; later activations show the window.
  if (std::exchange(m_bStartHidden, false)) {
    if (m_savedPlacement.showCmd != 0) {
      // SetWindowPlacement applies the show state together with the rectangle. SW_HIDE puts the
      // window in its stored place without a flash, ready for when it is first shown.
      m_savedPlacement.showCmd = SW_HIDE;
      SetWindowPlacement(hwnd(), &m_savedPlacement);
      m_savedPlacement.showCmd = 0;
    }
    HideToNotificationArea();
    return;
  }
  m_bInNotificationArea = false;
  if (m_savedPlacement.showCmd != 0) {
    // The stored show state is passed on instead of show_command, so a frame saved maximised is
    // activated maximised. It is copied first because the member is reset below.
    const int saved_show = static_cast<int>(m_savedPlacement.showCmd);
    SetWindowPlacement(hwnd(), &m_savedPlacement);
    FrameWindow::ActivateFrame(saved_show);
    m_savedPlacement.showCmd = 0;
    return;
  }
  FrameWindow::ActivateFrame(show_command);
}

void CMainFrame::OnTimer(UINT_PTR id) {
  if (id == kFollowerTimerId) {
    FollowerTick(hwnd(), options_, m_savedPlacement);
    // The switch changes by command anywhere in the chain; the icon follows.
    m_notifyIcon.SetStopped(options_.m_bStopAllCollects != 0);
  }
  // The retry timer keeps firing until the icon is back, then ends itself.
  if (id == kNotifyRetryTimerId && m_notifyIcon.Readd()) KillTimer(hwnd(), kNotifyRetryTimerId);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_HOTKEY:
      if (static_cast<int>(wparam) != kGlobalHotKeyId) break;
      OnHotKey();
      return 0;
    case kNotifyIconMessage:
      // The low word of lparam is the event and wparam packs the icon's screen position.
      OnNotifyIcon(LOWORD(lparam), wparam);
      return 0;
    case WM_SIZE:
      // Without an icon a hidden window would be hard to get back, so it then stays minimised as
      // usual.
      if (wparam == SIZE_MINIMIZED && m_notifyIcon.shown()) HideToNotificationArea();
      break;
    case WM_WINDOWPOSCHANGING: {
      // Auto Activate shows the window at each capture; in the notification
      // area it stays hidden and keeps collecting.
      auto& position = *reinterpret_cast<WINDOWPOS*>(lparam);
      // The system reads the flags back after this message, so clearing one cancels the show. The
      // follower's SWP_NOSENDCHANGING calls skip the message, but its plan does not dock an
      // invisible frame.
      if (m_bInNotificationArea) position.flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
      break;
    }
    default:
      // The message number is registered at run time and cannot be a case label. The test against
      // 0 keeps a failed registration from matching WM_NULL, which ShowNotifyMenu posts. The
      // taskbar sends the message when it is created anew and has lost its icons.
      if (message == NotifyIcon::TaskbarCreatedMessage() && message != 0) {
        if (!m_notifyIcon.Readd()) SetTimer(hwnd(), kNotifyRetryTimerId, kNotifyRetryMs, nullptr);
        return 0;
      }
      break;
  }
  return FrameWindow::WindowProc(message, wparam, lparam);
}

bool CMainFrame::OnCommand(unsigned id) {
  switch (id) {
    case ID_SET_HOTKEY:
      OnSetHotKey();
      return true;
    case ID_IGNORED_PROGRAMS:
      OnIgnoredPrograms();
      return true;
    case ID_START_WITH_WINDOWS:
      SetStartWithWindows(!StartsWithWindows());
      return true;
    case ID_SHOW_STASHWICK:
      ShowFromNotificationArea();
      return true;
    default:
      return FrameWindow::OnCommand(id);
  }
}

bool CMainFrame::OnCommandState(unsigned id, CommandState& state) {
  switch (id) {
    case ID_SET_HOTKEY:
    case ID_IGNORED_PROGRAMS:
    case ID_SHOW_STASHWICK:
      state = CommandState{true, false};
      return true;
    case ID_START_WITH_WINDOWS:
      state = CommandState{true, StartsWithWindows()};
      return true;
    default:
      return FrameWindow::OnCommandState(id, state);
  }
}

void CMainFrame::OnHotKey() {
  // This has to run while the user's window is still in front. Once the frame has the foreground
  // it is rejected as our own, and the target would be as old as the last timer tick.
  TrackPasteTarget(hwnd(), options_);
  m_bInNotificationArea = false;
  // SW_SHOW would leave a minimised window minimised, hence SW_RESTORE for that case.
  ShowWindow(hwnd(), IsIconic(hwnd()) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(hwnd());
  RouteCommand(Chain(), ID_FOCUS_TOP_ITEM);
}

void CMainFrame::OnSetHotKey() {
  std::int32_t value = options_.m_nHotKey;
  // The callback registers the key while the dialog is still open, so after OK only the option is
  // left to update. On a refusal Set puts the previous key back, and Cancel needs no clean-up.
  if (RunHotKeyDialog(hwnd(), value, [this](std::int32_t chosen) { return m_hotKey.Set(hwnd(), chosen); })) {
    options_.m_nHotKey = value;
  }
}

void CMainFrame::OnIgnoredPrograms() {
  if (RunIgnoredProgramsDialog(hwnd(), options_.m_arrIgnoredPrograms)) {
    // The dialog changes only the options' list, so the new names are handed on here.
    TheIgnoredPrograms().Set(options_.m_arrIgnoredPrograms);
  }
}

void CMainFrame::AddNotifyIcon() {
  // Adding can fail while the taskbar is not ready, for instance at logon; OnTimer then tries
  // again.
  if (!m_notifyIcon.Add(hwnd(), kNotifyIconMessage, options_.m_bStopAllCollects != 0)) {
    SetTimer(hwnd(), kNotifyRetryTimerId, kNotifyRetryMs, nullptr);
  }
}

void CMainFrame::OnNotifyIcon(UINT event, WPARAM anchor) {
  switch (event) {
    // The first is a selection by mouse, the second by keyboard.
    case NIN_SELECT:
    case NIN_KEYSELECT:
      ToggleFromNotificationArea();
      break;
    case WM_CONTEXTMENU:
      // The coordinates are signed. On a monitor left of the primary one x may be -100, which
      // LOWORD would turn into 65436.
      ShowNotifyMenu({GET_X_LPARAM(anchor), GET_Y_LPARAM(anchor)});
      break;
    default:
      break;
  }
}

void CMainFrame::ShowNotifyMenu(POINT at) {
  // `menu` owns the popup as well, since destroying a menu destroys its submenus, so it has to
  // live until tracking ends.
  UniqueMenu menu(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_NOTIFY_MENU)));
  HMENU popup = menu ? GetSubMenu(menu.get(), 0) : nullptr;
  if (!popup) return;
  UpdateMenuStates(popup, [this](unsigned id, CommandState& state) {
    state = QueryCommandState(id);
    return true;
  });
  SetMenuDefaultItem(popup, ID_SHOW_STASHWICK, FALSE);
  // WORKAROUND: a popup menu of a window that is not in front does not
  // close when the user clicks elsewhere; the empty message after it lets
  // it close at once (documented for TrackPopupMenu).
  SetForegroundWindow(hwnd());
  // TPM_RETURNCMD hands back the chosen id, or 0 when the menu is dismissed, and no WM_COMMAND is
  // sent; the command is therefore routed by hand below.
  const auto command = static_cast<unsigned>(TrackPopupMenuEx(
      popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, at.x, at.y, hwnd(), nullptr));
  PostMessageW(hwnd(), WM_NULL, 0, 0);
  if (command != 0) RouteCommand(Chain(), command);
}

void CMainFrame::ToggleFromNotificationArea() {
  // A click on the icon can take the foreground away from the frame, so a visible frame with
  // nothing over it counts as in front too. A partly covered one is raised instead of hidden.
  const bool in_front =
      IsWindowVisible(hwnd()) && !IsIconic(hwnd()) && (GetForegroundWindow() == hwnd() || !IsCovered(hwnd()));
  if (in_front) {
    HideToNotificationArea();
  } else {
    ShowFromNotificationArea();
  }
}

void CMainFrame::HideToNotificationArea() {
  // Set before the window is hidden, so that a show request from here on is already stripped.
  m_bInNotificationArea = true;
  MarkReadyWhileHidden(hwnd());
  ShowWindow(hwnd(), SW_HIDE);
}

void CMainFrame::ShowFromNotificationArea() {
  m_bInNotificationArea = false;
  ShowWindow(hwnd(), IsIconic(hwnd()) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(hwnd());
}

void CMainFrame::DestroyFrame() {
  SaveFrameState();
  KillTimer(hwnd(), kFollowerTimerId);
  // Stopped before the icon is removed, so that a retry does not add it back. Killing a timer that
  // is not running does no harm.
  KillTimer(hwnd(), kNotifyRetryTimerId);
  m_notifyIcon.Remove();
  ForgetReadyWhileHidden(hwnd());
  FrameWindow::DestroyFrame();
}

void CMainFrame::LoadPlacement() {
  UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, app().ProfileKeyPath() + "\\" + kPlacementKey);
  if (!key) return;
  const std::optional<std::string> bytes = ReadRegistryBinary(key.get(), kPlacementValue);
  // The bytes are copied straight into the structure, so a value of any other size is ignored and
  // the frame opens as it would without one.
  if (!bytes || bytes->size() != sizeof(WINDOWPLACEMENT)) return;
  WINDOWPLACEMENT placement{};
  std::memcpy(&placement, bytes->data(), sizeof placement);
  // A frame closed while minimised comes back in its normal size.
  if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE ||
      placement.showCmd == SW_SHOWMINNOACTIVE) {
    placement.showCmd = SW_SHOWNORMAL;
  }
  placement.length = sizeof placement;
  // Drops stored flags such as WPF_RESTORETOMAXIMIZED; the show state and rectangles are what is
  // kept.
  placement.flags = 0;
  m_savedPlacement = placement;
}

void CMainFrame::SavePlacement() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  // For a maximised or minimised frame this still reports the normal rectangle, so the ordinary
  // size is saved too. On failure the earlier stored value stays.
  if (!GetWindowPlacement(hwnd(), &placement)) return;
  UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, app().ProfileKeyPath() + "\\" + kPlacementKey);
  if (key) WriteRegistryBinary(key.get(), kPlacementValue, &placement, sizeof placement);
}

}  // namespace stw
