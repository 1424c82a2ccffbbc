/*
 * Keeps one icon in the notification area and fills the shell's record from the object's fields
 * for each call. Add stores owner, message and state, then leaves the work to Readd, which can
 * therefore repeat it later with nothing passed in. Changes and removal reach the shell only while
 * shown_ is set, which takes a successful NIM_ADD.
 */
#include "frame/notify_icon_win.h"

#include <cwchar>

#include "base/dpi.h"
#include "res/resource.h"

namespace stw {
namespace {

constexpr UINT kIconId = 1;

int ScreenDpi() {
  WindowDC screen(nullptr);
  return screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : kBaseDpi;
}

}  // namespace

UINT NotifyIcon::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

const wchar_t* NotifyIcon::Tip(bool stopped) { return stopped ? L"Stashwick - collecting stopped" : L"Stashwick"; }

NOTIFYICONDATAW NotifyIcon::Data(UINT flags) const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner_;
  data.uID = kIconId;
  data.uFlags = flags;
  data.uCallbackMessage = message_;
  data.hIcon = icon_.get();
  // The record starts zeroed, so copying at most one character less than the field holds leaves
  // the ending null.
  wcsncpy(data.szTip, Tip(stopped_), std::size(data.szTip) - 1);
  data.uVersion = NOTIFYICON_VERSION_4;
  return data;
}

void NotifyIcon::LoadPicture() {
  const int size = ArtSizeFor(ScaleForDpi(kNotifyIconSizes[0], ScreenDpi()), kNotifyIconSizes);
  icon_.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                            MAKEINTRESOURCEW(stopped_ ? IDI_NOTIFY_STOPPED : IDI_NOTIFY), IMAGE_ICON,
                                            size, size, LR_DEFAULTCOLOR)));
}

bool NotifyIcon::Add(HWND owner, UINT callback_message, bool stopped) {
  Remove();
  owner_ = owner;
  message_ = callback_message;
  stopped_ = stopped;
  return Readd();
}

bool NotifyIcon::Readd() {
  // Before the first Add there is no owner to register for.
  if (!owner_) return false;
  LoadPicture();
  NOTIFYICONDATAW data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
  // An icon left from before a restart of the shell is gone already; one
  // still there is replaced.
  Shell_NotifyIconW(NIM_DELETE, &data);
  shown_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  // The version belongs to the icon just added, so it is set after each NIM_ADD.
  if (shown_) Shell_NotifyIconW(NIM_SETVERSION, &data);
  return shown_;
}

void NotifyIcon::SetStopped(bool stopped) {
  if (stopped == stopped_) return;
  // Stored even while no icon is shown, so that a later Readd loads the right picture.
  stopped_ = stopped;
  if (!shown_) return;
  LoadPicture();
  NOTIFYICONDATAW data = Data(NIF_ICON | NIF_TIP | NIF_SHOWTIP);
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void NotifyIcon::Remove() {
  if (shown_) {
    NOTIFYICONDATAW data = Data(0);
    Shell_NotifyIconW(NIM_DELETE, &data);
  }
  shown_ = false;
}

}  // namespace stw
