#pragma once
// A balloon tooltip (comctl32, TTS_BALLOON) over whole tool windows. Before
// it shows a tip it asks its parent for the text through WM_NOTIFY with code
// kTooltipBeforeShow and a TooltipDisplayNotify record; the parent sets the
// text and may move the point the balloon's stem points at. No text, no tip.
//
// The comctl32 control may send its parent other notifications as well (for
// example NM_CUSTOMDRAW): a parent tells them apart by hdr.code.
//
// The parent passes its messages to RelayEvent (from its message loop or
// pre-translation), so that the tooltip sees the mouse over its tools.
//
// A tip may also show a picture under its text.

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/dib_picture_win.h"
#include "framework/window_win.h"

namespace stw {

inline constexpr UINT kTooltipBeforeShow = WM_USER + 100;  // 0x464

struct TooltipInfo {
  std::string text;  // set by the parent; empty shows no tip
  std::shared_ptr<const DibPicture> picture;  // shown under the text; none usually
};

struct TooltipDisplayNotify {
  NMHDR hdr;
  HWND hwndTool;    // the tool window under the mouse
  POINT* pt;        // where the tip will point, screen coordinates
  TooltipInfo* ti;  // the tip to show
};

class BalloonTooltip : public Window {
 public:
  static constexpr UINT kDefaultDelayMs = 500;
  static constexpr int kMaxTipWidth = 400;  // at 96 DPI

  bool Create(HWND parent);
  void RemoveAllTools();
  bool AddTool(HWND tool);
  void RelayEvent(const MSG& message);
  void SetDelay(UINT milliseconds) { delay_ms_ = milliseconds; }
  void Hide();
  // Asks the parent again for the tip that shows, or is about to show, over
  // the tool under the mouse (what it shows has changed).
  void Refresh();
  // Shows `text` (UTF-8) pointing at `screen_point` for `duration_ms`, or
  // until hidden: a notice that asks for no answer.
  void ShowNotice(POINT screen_point, const std::string& text, UINT duration_ms);

  bool IsShown() const { return shown_; }
  const std::string& GetShownText() const { return shown_text_; }
  const DibPicture* GetShownPicture() const { return shown_picture_.get(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  bool IsTool(HWND window) const;
  bool IsOverHoveredTool(POINT screen_point) const;
  void ShowTipIfStillOverTool();
  void ShowTip(POINT screen_point, std::string text, std::shared_ptr<const DibPicture> picture = nullptr);
  // Room under the text for the picture.
  void MakeRoomForPicture(const std::wstring& text);
  int PictureGap() const;
  void DrawPicture();
  TOOLINFOW TrackedTool();

  HWND parent_ = nullptr;
  std::vector<HWND> tools_;
  HWND hovered_tool_ = nullptr;
  POINT last_point_{-1, -1};
  UINT delay_ms_ = kDefaultDelayMs;
  bool shown_ = false;
  // A tip asked for by the mouse resting (not a notice).
  bool tip_shown_ = false;
  std::string shown_text_;
  std::shared_ptr<const DibPicture> shown_picture_;
  int picture_text_height_ = 0;
  POINT tip_point_{0, 0};
  RECT plain_margin_{};
};

}  // namespace stw
