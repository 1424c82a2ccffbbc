#pragma once
// Stashwick's icon in the notification area (Shell_NotifyIconW, version 4):
// its picture and tip say whether collecting is stopped; clicks, keys and
// the context menu come to the owner window as `callback_message`, with
// the event in LOWORD(lparam) and the anchor point in wparam.

#include <windows.h>
#include <shellapi.h>

#include "framework/handles_win.h"

namespace stw {

// The notification area's drawn sizes of the icon: 100, 125, 150 and 200 %.
inline constexpr int kNotifyIconSizes[] = {16, 20, 24, 32};

class NotifyIcon {
 public:
  NotifyIcon() = default;
  ~NotifyIcon() { Remove(); }
  NotifyIcon(const NotifyIcon&) = delete;
  NotifyIcon& operator=(const NotifyIcon&) = delete;

  // Adds the icon for `owner`; false while the shell is not ready (at
  // log-on, or between an Explorer's end and its restart): call again later.
  bool Add(HWND owner, UINT callback_message, bool stopped);
  // Adds it again as it was: after Explorer restarted ("TaskbarCreated"),
  // or when the screen's DPI changed.
  bool Readd();
  // New picture and tip when the state changed.
  void SetStopped(bool stopped);
  void Remove();

  bool shown() const { return shown_; }
  bool stopped() const { return stopped_; }

  // The message Explorer broadcasts when its taskbar is made anew.
  static UINT TaskbarCreatedMessage();
  // The tip: "Stashwick", and whether collecting is stopped.
  static const wchar_t* Tip(bool stopped);

 private:
  NOTIFYICONDATAW Data(UINT flags) const;
  // The picture for the screen's DPI.
  void LoadPicture();

  HWND owner_ = nullptr;
  UINT message_ = 0;
  bool stopped_ = false;
  bool shown_ = false;
  UniqueIcon icon_;
};

}  // namespace stw
