#pragma once
// The main window of a single-document program: menu bar from a resource,
// tool bars along the top, the one view filling the rest. It passes every
// command through the chain view, application (ids 32768 to 61439), frame,
// and asks the same chain for the state of menu items and tool bar buttons.

#include <windows.h>
#include <shellapi.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/command_routing.h"
#include "framework/handles_win.h"
#include "framework/toolbar_win.h"
#include "framework/view_win.h"
#include "framework/window_win.h"

namespace stw {

class Application;

class FrameWindow : public Window, public CommandTarget {
 public:
  FrameWindow() = default;

  // Creates the (hidden) frame with menu and accelerators `resource_id`,
  // the application's title as caption; OnCreate builds the rest.
  bool LoadFrame(UINT resource_id, Application& app);

  View* GetActiveView() const { return view_; }
  void SetActiveView(View* view);

  // Shows and raises the frame; -1 keeps a visible frame as it is and shows
  // a hidden one normally.
  virtual void ActivateFrame(int show_command = -1);

  // "<title> - <application title>".
  void UpdateFrameTitle(const std::string& document_title);

  // Closing the frame: asks about a modified document, then DestroyFrame.
  void CloseFrame();
  // Writes what the frame keeps between runs, as destroying it would.
  virtual void SaveFrameState() {}

  // The one state query behind menu items, popup menus and tool bar buttons;
  // a view that shows a popup menu with the frame as owner gets it for free.
  CommandState QueryCommandState(unsigned id);

  // Called by the message loop when the queue has emptied.
  void OnIdleUpdate();

  // Keyboard messages first: an accelerator becomes a command only when
  // that command is enabled, so that keys nobody handles reach the control
  // with the focus. True when the message was used.
  virtual bool PreTranslateMessage(MSG& msg);

  // Places the bars at the top and the view below them.
  void RecalcLayout();

  bool OnCommand(unsigned id) override;
  bool OnCommandState(unsigned id, CommandState& state) override;

 protected:
  // The frame's own window class and styles, changed by derived frames.
  virtual void PreCreateWindow(WNDCLASSEXA& window_class, DWORD& style, DWORD& ex_style);
  // After the window exists; -1 fails the creation.
  virtual int OnCreate() { return 0; }
  virtual void OnTimer(UINT_PTR) {}
  // Destroys the window; derived frames save their state first.
  virtual void DestroyFrame();

  void AddToolBar(ToolBar& bar) { toolbars_.push_back(&bar); }
  Application& app() const { return *app_; }
  CommandChain Chain();

  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void OnDropFiles(HDROP drop);
  // The frame moved to a screen of another DPI: everything drawn from pixel
  // sizes is sized anew, and the frame takes the rectangle Windows suggests.
  void OnDpiChanged(int dpi, const RECT& suggested);
  void OnInitMenuPopup(HMENU menu);
  bool RunAccelerator(const MSG& msg);
  bool OnToolTipText(NMHDR& header);
  // A later start of the program hands its file (or none) to this window.
  LRESULT OnCopyData(const COPYDATASTRUCT& data);
  void OnHandOff();

  Application* app_ = nullptr;
  View* view_ = nullptr;
  UINT resource_id_ = 0;
  UniqueMenu menu_;
  UniqueAccelerators accelerators_;
  std::vector<ACCEL> accelerator_entries_;
  std::vector<ToolBar*> toolbars_;
  std::deque<std::string> handed_off_;
};

}  // namespace stw
