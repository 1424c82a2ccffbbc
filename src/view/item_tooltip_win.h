#pragma once
// A balloon tooltip over whole windows that asks its owner, just before it
// shows, what to show and where: the owner gets WM_NOTIFY with
// kBalloonTipBeforeShow and a BalloonTipDisplay whose text and point it may
// set. An empty text shows nothing.

#include <windows.h>

#include <string>

namespace stw {

inline constexpr UINT kBalloonTipBeforeShow = WM_USER + 100;  // 0x464

struct BalloonTipRecord {
  std::string text;
};

struct BalloonTipDisplay {
  NMHDR hdr;          // from the tooltip, code kBalloonTipBeforeShow
  HWND hwndTool;      // the window under the mouse
  POINT* pt;          // where the tip shows, screen coordinates
  BalloonTipRecord* tip;
};

class ItemTooltip {
 public:
  ItemTooltip() = default;
  ~ItemTooltip();
  ItemTooltip(const ItemTooltip&) = delete;
  ItemTooltip& operator=(const ItemTooltip&) = delete;

  bool Create(HWND owner);
  HWND hwnd() const { return tip_; }

  void RemoveAllTools();
  void AddTool(HWND tool);
  // Lets the tip see the mouse moving over its tools.
  void RelayEvent(const MSG& msg);

  // The owner passes its WM_NOTIFY here first; true when it was the tip's.
  bool HandleNotify(const NMHDR& header, LRESULT* result);

 private:
  HWND tip_ = nullptr;
  HWND owner_ = nullptr;
  std::string text_;
  POINT where_{};
};

}  // namespace stw
