#pragma once
// The main window: menu bar, tool bar, the clip window as its one pane, and
// the 100 ms timer that tracks the paste target and docks the window beside
// the active application.

#include <windows.h>

#include <span>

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

 private:
  void LoadPlacement();
  void SavePlacement();

  Options& options_;
  WINDOWPLACEMENT m_savedPlacement{};
  ToolBar m_toolBar;
};

}  // namespace stw
