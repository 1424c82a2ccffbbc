#pragma once
// The main window: menu bar, tool bar, the clip window as its one pane, and
// the 100 ms timer that tracks the paste target and docks the window beside
// the active application.

#include <windows.h>

#include <span>

#include "frame/global_hotkey_win.h"
#include "options/options.h"
#include "framework/frame_win.h"
#include "framework/toolbar_win.h"

namespace stw {

inline constexpr UINT_PTR kFollowerTimerId = 102;
inline constexpr UINT kFollowerPeriodMs = 100;
inline constexpr DWORD kSplashTimeMs = 2000;

class CMainFrame : public FrameWindow {
 public:
  explicit CMainFrame(Options& options);

  // The main window's class: a later start of the program looks for it.
  static constexpr const char* kClassName = "StashwickMainFrame";

  // Applies the saved placement once, the first time; later calls show the
  // frame as asked.
  void ActivateFrame(int show_command = -1) override;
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
  void LoadPlacement();
  void SavePlacement();

  Options& options_;
  WINDOWPLACEMENT m_savedPlacement{};
  ToolBar m_toolBar;
  GlobalHotKey m_hotKey;
};

}  // namespace stw
