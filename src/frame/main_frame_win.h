#pragma once
// The main window: menu bar, tool bar, the clip window as its one pane, the
// 100 ms timer that tracks the paste target and docks the window beside
// the active application, and the icon in the notification area, where the
// window goes when it is minimised.

#include <windows.h>

#include <span>

#include "frame/global_hotkey_win.h"
#include "frame/notify_icon_win.h"
#include "options/options.h"
#include "framework/frame_win.h"
#include "framework/toolbar_win.h"

namespace stw {

inline constexpr UINT_PTR kFollowerTimerId = 102;
inline constexpr UINT kFollowerPeriodMs = 100;
inline constexpr DWORD kSplashTimeMs = 2000;
// While the shell is not ready (at log-on) the icon is added again this often.
inline constexpr UINT_PTR kNotifyRetryTimerId = 103;
inline constexpr UINT kNotifyRetryMs = 2000;
// The icon's clicks, keys and menu requests.
inline constexpr UINT kNotifyIconMessage = WM_APP + 40;

class CMainFrame : public FrameWindow {
 public:
  // `start_hidden`: a start at log-on; no splash, and the window stays in
  // the notification area until the icon brings it.
  CMainFrame(Options& options, bool start_hidden);

  // The main window's class: a later start of the program looks for it.
  static constexpr const char* kClassName = "StashwickMainFrame";

  // Applies the saved placement once, the first time; later calls show the
  // frame as asked. A start at log-on applies it hidden.
  void ActivateFrame(int show_command = -1) override;

  // The icon's click: the window comes forward, or goes to the
  // notification area when it was in front (active, or covered by nothing).
  void ToggleFromNotificationArea();
  bool InNotificationArea() const { return m_bInNotificationArea; }
  const NotifyIcon& Icon() const { return m_notifyIcon; }
  void SaveFrameState() override { SavePlacement(); }

  // The buttons of the tool bar, left to right, 0 for a separator.
  static std::span<const unsigned> ToolBarButtons();

 protected:
  void PreCreateWindow(WNDCLASSEXA& window_class, DWORD& style, DWORD& ex_style) override;
  int OnCreate() override;
  void OnTimer(UINT_PTR id) override;
  void DestroyFrame() override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnCommand(unsigned id) override;
  bool OnCommandState(unsigned id, CommandState& state) override;

 private:
  // The global hotkey: the window in front, the current list focused with
  // its top item selected; the program used before stays the paste target.
  void OnHotKey();
  // Options > Hotkey...: a key another program holds is refused and nothing changes.
  void OnSetHotKey();
  void OnIgnoredPrograms();
  void AddNotifyIcon();
  void OnNotifyIcon(UINT event, WPARAM anchor);
  void ShowNotifyMenu(POINT at);
  // Hides the window, off the taskbar; only the icon stays.
  void HideToNotificationArea();
  void ShowFromNotificationArea();
  void LoadPlacement();
  void SavePlacement();

  Options& options_;
  bool m_bStartHidden;
  // Hidden by us: a capture's Auto Activate leaves the window there; the
  // icon, the hotkey or a second start bring it back.
  bool m_bInNotificationArea = false;
  WINDOWPLACEMENT m_savedPlacement{};
  ToolBar m_toolBar;
  GlobalHotKey m_hotKey;
  NotifyIcon m_notifyIcon;
};

}  // namespace stw
