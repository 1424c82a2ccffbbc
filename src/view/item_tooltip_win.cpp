/*
 * Wraps a tooltip control whose text is fetched on demand. Mouse messages passed to RelayEvent let
 * the control notice a tool, and it then asks for text through the owner's WM_NOTIFY. HandleNotify
 * turns that request into the owner's own notification and keeps the answer. The point kept there
 * is used when TTN_SHOW follows.
 */
#include "view/item_tooltip_win.h"

#include <commctrl.h>

namespace stw {
namespace {

constexpr int kTipWidth = 400;

}  // namespace

ItemTooltip::~ItemTooltip() {
  if (tip_) DestroyWindow(tip_);
}

bool ItemTooltip::Create(HWND owner) {
  owner_ = owner;
  tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
  if (!tip_) return false;
  // Setting a maximum width also lets the tip break its text over several lines.
  SendMessageA(tip_, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
  return true;
}

void ItemTooltip::RemoveAllTools() {
  TTTOOLINFOA info{};
  info.cbSize = sizeof info;
  // Index 0 is asked for each time, since deleting a tool moves the next one into its place.
  while (SendMessageA(tip_, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info))) {
    SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  }
}

void ItemTooltip::AddTool(HWND tool) {
  TTTOOLINFOA info{};
  info.cbSize = sizeof info;
  // The tool is a whole window named by its handle. TTF_SUBCLASS is not set, so the tip learns of
  // the mouse only through RelayEvent.
  info.uFlags = TTF_IDISHWND;
  info.hwnd = owner_;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = LPSTR_TEXTCALLBACKA;
  SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void ItemTooltip::RelayEvent(const MSG& msg) {
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
    SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
}

bool ItemTooltip::HandleNotify(const NMHDR& header, LRESULT* result) {
  if (header.hwndFrom != tip_) return false;
  *result = 0;
  if (header.code == TTN_GETDISPINFOA) {
    auto& info = const_cast<NMTTDISPINFOA&>(reinterpret_cast<const NMTTDISPINFOA&>(header));
    // The cursor position is the default, which the owner may overwrite through `pt`.
    GetCursorPos(&where_);
    BalloonTipRecord record;
    BalloonTipDisplay display{{tip_, 0, kBalloonTipBeforeShow}, reinterpret_cast<HWND>(header.idFrom), &where_,
                              &record};
    SendMessageA(owner_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&display));
    // The control reads the text through a pointer after this handler returns, so it must live in
    // a member and not in the local record.
    text_ = std::move(record.text);
    info.lpszText = text_.data();
    return true;
  }
  if (header.code == TTN_SHOW) {
    // The TRUE result set below tells the control to keep this position instead of its own.
    SetWindowPos(tip_, nullptr, where_.x, where_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    *result = TRUE;
    return true;
  }
  return false;
}

}  // namespace stw
