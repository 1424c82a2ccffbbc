#include "frame/main_frame_win.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "frame/follower_win.h"
#include "frame/hotkey_dialog_win.h"
#include "frame/simple_splash_wnd_win.h"
#include "framework/app_win.h"
#include "framework/command_routing.h"
#include "framework/registry_win.h"
#include "res/resource.h"

namespace stw {
namespace {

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

}  // namespace

CMainFrame::CMainFrame(Options& options) : options_(options) {
  m_savedPlacement.length = sizeof m_savedPlacement;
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
  style |= WS_CLIPCHILDREN;
  ex_style &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

int CMainFrame::OnCreate() {
  CSimpleSplashWnd splash(hwnd(), kSplashArt);
  splash.SetStatusText("Initializing the Command Manager ...");

  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Shared icons from LoadIcon need no freeing.
  HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

  if (!GetMenu(hwnd())) return -1;
  if (!m_toolBar.Create(hwnd(), IDR_TOOLBAR, kToolBarArt, kToolBarTransparent, kToolBarButtons, kToolBarText)) {
    return -1;
  }
  AddToolBar(m_toolBar);
  LoadPlacement();

  Sleep(kSplashTimeMs);
  splash.DestroyWindow();
  SetTimer(hwnd(), kFollowerTimerId, kFollowerPeriodMs, nullptr);
  // A stored key that another program took meanwhile stays stored, unused.
  m_hotKey.Set(hwnd(), options_.m_nHotKey);
  return 0;
}

void CMainFrame::ActivateFrame(int show_command) {
  if (m_savedPlacement.showCmd != 0) {
    const int saved_show = static_cast<int>(m_savedPlacement.showCmd);
    SetWindowPlacement(hwnd(), &m_savedPlacement);
    FrameWindow::ActivateFrame(saved_show);
    m_savedPlacement.showCmd = 0;
    return;
  }
  FrameWindow::ActivateFrame(show_command);
}

void CMainFrame::OnTimer(UINT_PTR id) {
  if (id == kFollowerTimerId) FollowerTick(hwnd(), options_, m_savedPlacement);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_HOTKEY && static_cast<int>(wparam) == kGlobalHotKeyId) {
    OnHotKey();
    return 0;
  }
  return FrameWindow::WindowProc(message, wparam, lparam);
}

bool CMainFrame::OnCommand(unsigned id) {
  if (id != ID_SET_HOTKEY) return FrameWindow::OnCommand(id);
  OnSetHotKey();
  return true;
}

bool CMainFrame::OnCommandState(unsigned id, CommandState& state) {
  if (id != ID_SET_HOTKEY) return FrameWindow::OnCommandState(id, state);
  state = CommandState{true, false};
  return true;
}

void CMainFrame::OnHotKey() {
  TrackPasteTarget(hwnd(), options_);
  ShowWindow(hwnd(), IsIconic(hwnd()) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(hwnd());
  RouteCommand(Chain(), ID_FOCUS_TOP_ITEM);
}

void CMainFrame::OnSetHotKey() {
  std::int32_t value = options_.m_nHotKey;
  if (RunHotKeyDialog(hwnd(), value, [this](std::int32_t chosen) { return m_hotKey.Set(hwnd(), chosen); })) {
    options_.m_nHotKey = value;
  }
}

void CMainFrame::DestroyFrame() {
  SaveFrameState();
  KillTimer(hwnd(), kFollowerTimerId);
  FrameWindow::DestroyFrame();
}

void CMainFrame::LoadPlacement() {
  UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, app().ProfileKeyPath() + "\\" + kPlacementKey);
  if (!key) return;
  const std::optional<std::string> bytes = ReadRegistryBinary(key.get(), kPlacementValue);
  if (!bytes || bytes->size() != sizeof(WINDOWPLACEMENT)) return;
  WINDOWPLACEMENT placement{};
  std::memcpy(&placement, bytes->data(), sizeof placement);
  // A frame closed while minimised comes back in its normal size.
  if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE ||
      placement.showCmd == SW_SHOWMINNOACTIVE) {
    placement.showCmd = SW_SHOWNORMAL;
  }
  placement.length = sizeof placement;
  placement.flags = 0;
  m_savedPlacement = placement;
}

void CMainFrame::SavePlacement() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(hwnd(), &placement)) return;
  UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, app().ProfileKeyPath() + "\\" + kPlacementKey);
  if (key) WriteRegistryBinary(key.get(), kPlacementValue, &placement, sizeof placement);
}

}  // namespace stw
