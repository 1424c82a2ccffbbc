#include "framework/frame_win.h"

#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "framework/app_win.h"
#include "base/dpi.h"
#include "framework/dpi_win.h"
#include "framework/dropped_paths_win.h"
#include "framework/menu_states_win.h"
#include "framework/message_box_win.h"
#include "framework/running_copy_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

const char kFrameClassName[] = "StashwickFrame";
// A hand-off is carried out after the sender's WM_COPYDATA has returned.
constexpr UINT kHandOffMessage = WM_APP + 1;
// While a box of ours is open the hand-off waits, retried this often.
constexpr UINT_PTR kHandOffRetryTimer = 0x5357;
constexpr UINT kHandOffRetryMs = 250;

bool KeyDown(int virtual_key) { return (GetKeyState(virtual_key) & 0x8000) != 0; }

// Whether a key message matches an accelerator entry, modifiers included.
bool MatchesAccelerator(const ACCEL& entry, const MSG& msg) {
  if (!(entry.fVirt & FVIRTKEY) || entry.key != msg.wParam) return false;
  return KeyDown(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) && KeyDown(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) &&
         KeyDown(VK_MENU) == ((entry.fVirt & FALT) != 0);
}

}  // namespace

bool FrameWindow::LoadFrame(UINT resource_id, Application& app) {
  app_ = &app;
  resource_id_ = resource_id;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXA window_class{};
  window_class.lpszClassName = kFrameClassName;
  DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  DWORD ex_style = 0;
  PreCreateWindow(window_class, style, ex_style);
  if (!RegisterWindowClass(window_class)) return false;

  menu_.reset(LoadMenuW(instance, MAKEINTRESOURCEW(resource_id)));
  accelerators_.reset(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(resource_id)));
  if (accelerators_) {
    accelerator_entries_.resize(static_cast<std::size_t>(CopyAcceleratorTableW(accelerators_.get(), nullptr, 0)));
    CopyAcceleratorTableW(accelerators_.get(), accelerator_entries_.data(),
                          static_cast<int>(accelerator_entries_.size()));
  }
  // 420 x 640 at 96 DPI, on the screen the frame opens on.
  const int dpi = DpiForWindow(nullptr);
  if (!Create(ex_style, window_class.lpszClassName, AppTitle().c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
              ScaleForDpi(420, dpi), ScaleForDpi(640, dpi), nullptr, menu_.get())) {
    return false;
  }
  // The window owns the menu now and destroys it with itself.
  menu_.release();
  return true;
}

void FrameWindow::PreCreateWindow(WNDCLASSEXA& window_class, DWORD&, DWORD&) {
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

void FrameWindow::SetActiveView(View* view) {
  view_ = view;
  RecalcLayout();
}

void FrameWindow::ActivateFrame(int show_command) {
  if (show_command == -1) {
    if (!IsWindowVisible(hwnd())) {
      show_command = SW_SHOWNORMAL;
    } else if (IsIconic(hwnd())) {
      show_command = SW_RESTORE;
    } else {
      show_command = SW_SHOW;
    }
  }
  ShowWindow(hwnd(), show_command);
  BringWindowToTop(hwnd());
}

void FrameWindow::UpdateFrameTitle(const std::string& document_title) {
  const std::string caption = document_title + " - " + AppTitle();
  SetWindowTextUtf8(hwnd(), caption);
}

void FrameWindow::CloseFrame() {
  if (app_ && !app_->SaveAllModified()) return;
  DestroyFrame();
}

void FrameWindow::DestroyFrame() { Destroy(); }

CommandChain FrameWindow::Chain() { return CommandChain{view_, app_, this}; }

CommandState FrameWindow::QueryCommandState(unsigned id) { return stw::QueryCommandState(Chain(), id); }

void FrameWindow::OnIdleUpdate() {
  for (ToolBar* bar : toolbars_) bar->UpdateStates([this](unsigned id) { return QueryCommandState(id); });
}

bool FrameWindow::PreTranslateMessage(MSG& msg) {
  if (RunAccelerator(msg)) return true;
  // The view's form takes its dialog keys (Enter in a list is "OK") and
  // lets its tooltip see the mouse.
  return view_ && view_->hwnd() && view_->PreTranslateMessage(msg);
}

bool FrameWindow::RunAccelerator(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  if (msg.hwnd != hwnd() && !IsChild(hwnd(), msg.hwnd)) return false;
  for (const ACCEL& entry : accelerator_entries_) {
    if (!MatchesAccelerator(entry, msg)) continue;
    if (!QueryCommandState(entry.cmd).enabled) return false;
    // Through the window procedure, which ends a failing command with its message.
    SendMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return true;
  }
  return false;
}

void FrameWindow::RecalcLayout() {
  if (!hwnd()) return;
  RECT client{};
  GetClientRect(hwnd(), &client);
  int top = client.top;
  for (ToolBar* bar : toolbars_) top += bar->Layout();
  if (view_ && view_->hwnd()) {
    SetWindowPos(view_->hwnd(), nullptr, client.left, top, client.right - client.left,
                 std::max(0L, client.bottom - top), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void FrameWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  // The bars first, so that the layout after the move places the view below
  // their new height.
  SetWindowDpi(hwnd(), dpi);
  for (ToolBar* bar : toolbars_) bar->ApplyDpi();
  ApplyDpiChange(hwnd(), dpi, suggested);
  RecalcLayout();
}

bool FrameWindow::OnCommand(unsigned) { return false; }

bool FrameWindow::OnCommandState(unsigned, CommandState&) { return false; }

void FrameWindow::OnDropFiles(HDROP drop) {
  DropScope scope(drop);
  const std::vector<std::string> paths = DroppedPaths(drop);
  SetForegroundWindow(hwnd());
  for (const std::string& path : paths) {
    if (app_) app_->OpenDocumentFile(path);
  }
}

void FrameWindow::OnInitMenuPopup(HMENU menu) {
  if (app_) app_->UpdateRecentFileMenu(menu);
  UpdateMenuStates(menu, [this](unsigned id, CommandState& state) {
    state = QueryCommandState(id);
    return true;
  });
}

bool FrameWindow::OnToolTipText(NMHDR& header) {
  auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
  // The prompt string of a command is "status text\ntool tip".
  const std::string prompt = ResourceString(static_cast<UINT>(header.idFrom));
  if (prompt.empty()) return false;
  const std::size_t tip = prompt.find('\n');
  const std::wstring text = Widen(tip == std::string::npos ? prompt : prompt.substr(tip + 1));
  lstrcpynW(info.szText, text.c_str(), static_cast<int>(std::size(info.szText)));
  return true;
}

LRESULT FrameWindow::OnCopyData(const COPYDATASTRUCT& data) {
  std::optional<std::string> file = ReadHandOff(data);
  if (!file) return FALSE;
  handed_off_.push_back(std::move(*file));
  PostMessageW(hwnd(), kHandOffMessage, 0, 0);
  return TRUE;
}

void FrameWindow::OnHandOff() {
  // A modal box of ours (a question, a file dialog) disables the frame; the
  // file waits until it is answered, as it would for a user's own Open.
  if (!IsWindowEnabled(hwnd())) {
    SetTimer(hwnd(), kHandOffRetryTimer, kHandOffRetryMs, nullptr);
    return;
  }
  KillTimer(hwnd(), kHandOffRetryTimer);
  while (!handed_off_.empty()) {
    const std::string file = std::move(handed_off_.front());
    handed_off_.pop_front();
    ActivateFrame();
    SetForegroundWindow(hwnd());
    if (!file.empty() && app_) app_->OpenDocumentFile(file);
  }
}

LRESULT FrameWindow::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate();
    case WM_SIZE:
      RecalcLayout();
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_SETFOCUS:
      if (view_ && view_->hwnd()) SetFocus(view_->hwnd());
      return 0;
    case WM_COMMAND:
      // Menus, accelerators and the tool bars; the view's own controls report to the view.
      RouteCommand(Chain(), LOWORD(wparam));
      return 0;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(reinterpret_cast<HMENU>(wparam));
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (header->code == TTN_GETDISPINFOW && OnToolTipText(*header)) return 0;
      break;
    }
    case WM_TIMER:
      if (wparam == kHandOffRetryTimer) {
        OnHandOff();
      } else {
        OnTimer(wparam);
      }
      return 0;
    case WM_COPYDATA:
      return OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lparam));
    case kHandOffMessage:
      OnHandOff();
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_CLOSE:
      CloseFrame();
      return 0;
    case WM_QUERYENDSESSION:
      return app_ && !app_->SaveAllModified() ? FALSE : TRUE;
    case WM_ENDSESSION:
      // The process is ended right after this answer: no close, no loop end.
      if (wparam && app_) app_->EndSession();
      return 0;
    case WM_NCDESTROY:
      ForgetWindowDpi(hwnd());
      if (app_ && app_->m_pMainWnd == this) PostQuitMessage(0);
      break;
    default:
      break;
  }
  return DefaultProc(message, wparam, lparam);
}

}  // namespace stw
