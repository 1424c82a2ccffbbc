#include "framework/balloon_tooltip_win.h"

#include <algorithm>
#include <cstdlib>

#include "base/dpi.h"
#include "framework/dpi_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

constexpr UINT_PTR kHoverTimer = 1;  // the mouse rested: ask for a tip
constexpr UINT_PTR kLeaveTimer = 2;  // a tip shows: hide it when the mouse leaves the tool
constexpr UINT_PTR kNoticeTimer = 3;  // a notice has been read long enough
constexpr UINT kLeaveCheckMs = 100;
constexpr int kMoveSlop = 2;  // at 96 DPI
constexpr int kPictureGap = 4;  // between the text and a picture under it, at 96 DPI

}  // namespace

bool BalloonTooltip::Create(HWND parent) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!tip) return false;
  if (!Subclass(tip)) {
    DestroyWindow(tip);
    return false;
  }
  parent_ = parent;
  // One tracked tip, placed and filled by us each time it shows.
  TOOLINFOW tool = TrackedTool();
  tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(hwnd(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(hwnd(), TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&plain_margin_));
  return true;
}

TOOLINFOW BalloonTooltip::TrackedTool() {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  // The control's own questions (TTN_GETDISPINFO, TTN_SHOW) come to us, not
  // to the parent, which hears only kTooltipBeforeShow.
  tool.hwnd = hwnd();
  tool.uId = 1;
  return tool;
}

void BalloonTooltip::RemoveAllTools() {
  Hide();
  tools_.clear();
}

bool BalloonTooltip::AddTool(HWND tool) {
  if (!tool || IsTool(tool)) return false;
  tools_.push_back(tool);
  return true;
}

bool BalloonTooltip::IsTool(HWND window) const {
  return window && std::find(tools_.begin(), tools_.end(), window) != tools_.end();
}

// By rectangle, not WindowFromPoint: the tip itself or a control that is
// transparent to hit tests may lie under the cursor.
bool BalloonTooltip::IsOverHoveredTool(POINT screen_point) const {
  if (!hovered_tool_ || !IsWindowVisible(hovered_tool_)) return false;
  RECT rect{};
  GetWindowRect(hovered_tool_, &rect);
  return PtInRect(&rect, screen_point) != FALSE;
}

void BalloonTooltip::Hide() {
  if (!hwnd()) return;
  KillTimer(hwnd(), kHoverTimer);
  KillTimer(hwnd(), kLeaveTimer);
  KillTimer(hwnd(), kNoticeTimer);
  if (shown_) {
    TOOLINFOW tool = TrackedTool();
    SendMessageW(hwnd(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  }
  shown_ = false;
  tip_shown_ = false;
  shown_text_.clear();
  shown_picture_.reset();
}

void BalloonTooltip::Refresh() {
  if (hwnd() && tip_shown_) ShowTipIfStillOverTool();
}

void BalloonTooltip::RelayEvent(const MSG& message) {
  if (!hwnd() || !IsTool(message.hwnd)) return;
  switch (message.message) {
    case WM_MOUSEMOVE: {
      POINT point = message.pt;
      const int slop = ScaleForDpi(kMoveSlop, DpiForWindow(message.hwnd));
      if (message.hwnd == hovered_tool_ && std::abs(point.x - last_point_.x) <= slop &&
          std::abs(point.y - last_point_.y) <= slop) {
        return;
      }
      // Each new resting place may be another item: ask again.
      Hide();
      hovered_tool_ = message.hwnd;
      last_point_ = point;
      SetTimer(hwnd(), kHoverTimer, delay_ms_, nullptr);
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
      Hide();
      break;
    default:
      break;
  }
}

void BalloonTooltip::ShowTipIfStillOverTool() {
  POINT point{};
  GetCursorPos(&point);
  if (!IsOverHoveredTool(point)) return;
  TooltipInfo info;
  TooltipDisplayNotify record{};
  record.hdr.hwndFrom = hwnd();
  record.hdr.idFrom = 0;
  record.hdr.code = kTooltipBeforeShow;
  record.hwndTool = hovered_tool_;
  record.pt = &point;
  record.ti = &info;
  SendMessageW(parent_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record));
  if (info.text.empty()) return;
  ShowTip(point, std::move(info.text), std::move(info.picture));
  tip_shown_ = true;
  SetTimer(hwnd(), kLeaveTimer, kLeaveCheckMs, nullptr);
}

void BalloonTooltip::ShowNotice(POINT screen_point, const std::string& text, UINT duration_ms) {
  if (!hwnd() || text.empty()) return;
  Hide();
  ShowTip(screen_point, text);
  SetTimer(hwnd(), kNoticeTimer, duration_ms, nullptr);
}

void BalloonTooltip::ShowTip(POINT point, std::string text, std::shared_ptr<const DibPicture> picture) {
  std::wstring wide = Widen(text);
  shown_picture_ = std::move(picture);
  if (shown_picture_) {
    MakeRoomForPicture(wide);
  } else {
    SendMessageW(hwnd(), TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&plain_margin_));
  }
  TOOLINFOW tool = TrackedTool();
  tool.lpszText = wide.data();
  SendMessageW(hwnd(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // As wide as the DPI of the window the tip is for asks.
  SendMessageW(hwnd(), TTM_SETMAXTIPWIDTH, 0, ScaleForDpi(kMaxTipWidth, DpiForWindow(parent_)));
  tip_point_ = point;
  SendMessageW(hwnd(), TTM_TRACKPOSITION, 0, MAKELPARAM(point.x, point.y));
  SendMessageW(hwnd(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  shown_ = true;
  shown_text_ = std::move(text);
}

void BalloonTooltip::MakeRoomForPicture(const std::wstring& text) {
  // The control sizes the balloon for its text and margins: a bottom margin
  // as high as the picture (and a right one where the picture is the wider)
  // leaves the room it is drawn in.
  WindowDC dc(hwnd());
  SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd(), WM_GETFONT, 0, 0)));
  RECT measured{0, 0, ScaleForDpi(kMaxTipWidth, DpiForWindow(parent_)), 0};
  DrawTextW(dc.get(), text.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  picture_text_height_ = measured.bottom;
  RECT margin = plain_margin_;
  margin.bottom += shown_picture_->height() + PictureGap();
  margin.right += std::max(0, shown_picture_->width() - static_cast<int>(measured.right));
  SendMessageW(hwnd(), TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
}

int BalloonTooltip::PictureGap() const { return ScaleForDpi(kPictureGap, DpiForWindow(parent_)); }

void BalloonTooltip::DrawPicture() {
  // The balloon is its window's region less the stem, which points up or
  // down from near where it points at: the bubble's top and bottom are where
  // a column away from the stem starts and ends. The text and the picture
  // are centred in it as one block, the text on top, as the control centres
  // its text.
  RECT client{};
  GetClientRect(hwnd(), &client);
  UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  if (!region || GetWindowRgn(hwnd(), region.get()) == ERROR) region.reset(CreateRectRgnIndirect(&client));
  POINT stem = tip_point_;
  ScreenToClient(hwnd(), &stem);
  const int column = stem.x < client.right / 2 ? client.right - client.right / 8 : client.right / 8;
  int top = client.bottom;
  int bottom = client.top;
  for (int y = client.top; y < client.bottom; ++y) {
    if (!PtInRegion(region.get(), column, y)) continue;
    top = std::min(top, y);
    bottom = y + 1;
  }
  const int block = picture_text_height_ + PictureGap() + shown_picture_->height();
  const int x = (client.right - shown_picture_->width()) / 2;
  const int y = top + (bottom - top - block) / 2 + picture_text_height_ + PictureGap();
  WindowDC dc(hwnd());
  shown_picture_->Draw(dc.get(), x, y);
}

LRESULT BalloonTooltip::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT && shown_picture_) {
    const LRESULT result = DefaultProc(message, wparam, lparam);
    DrawPicture();
    return result;
  }
  if (message == WM_TIMER && wparam == kHoverTimer) {
    KillTimer(hwnd(), kHoverTimer);
    ShowTipIfStillOverTool();
    return 0;
  }
  if (message == WM_TIMER && wparam == kNoticeTimer) {
    Hide();
    return 0;
  }
  if (message == WM_TIMER && wparam == kLeaveTimer) {
    POINT point{};
    GetCursorPos(&point);
    if (!IsOverHoveredTool(point)) {
      Hide();
      hovered_tool_ = nullptr;
    }
    return 0;
  }
  return DefaultProc(message, wparam, lparam);
}

}  // namespace stw
