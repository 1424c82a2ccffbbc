#pragma once
// The clipboard's owner for the pictures we paste: a hidden window of the
// clip window's thread that offers a picture as "PNG", CF_DIBV5 and CF_DIB
// without data and renders each form when a reader asks for it. The DIBs
// cost as much as the picture is large, and a reader of "PNG" is spared
// them; and the asking tells when the paste target has taken the picture,
// which Ctrl+V, being asynchronous, does not.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "framework/window_win.h"
#include "picture/clipboard_picture_win.h"

namespace stw {

// How long a target may take to ask for a picture after Ctrl+V.
inline constexpr DWORD kPictureTakenPatienceMs = 3000;
// How long it must leave the clipboard alone, after its last request, to
// have taken the picture: a reader may ask for several forms.
inline constexpr DWORD kPictureQuietMs = 60;

class PictureOwner : public Window {
 public:
  PictureOwner() = default;
  ~PictureOwner() override { Destroy(); }

  // Creates the window; true when it exists.
  bool Open();

  // Empties the clipboard and offers `png` in the three forms, with the
  // cloud clipboard's refusal when `local_only`. Requests from the process
  // of `target`, or from a reader that opened the clipboard without a
  // window, are the target's. The change's sequence number (see
  // ClipboardWriter); nothing when nothing was placed.
  std::optional<std::uint32_t> Offer(std::string png, bool local_only, HWND target);

  // Waits until the target has asked for the picture last offered and then
  // left the clipboard alone for kPictureQuietMs, answering what other
  // threads and programs send meanwhile (their requests among it). False
  // when it did not ask within kPictureTakenPatienceMs.
  bool WaitUntilTaken();

  // Requests for the picture last offered, whoever asked.
  int requests() const { return requests_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  // Places `format` of the picture offered on the clipboard, which the
  // reader (or we, for WM_RENDERALLFORMATS) holds open.
  void Render(UINT format);
  void RenderAll();
  void NoteRequest();

  std::string png_;
  // The DIBs, made at the first request for either.
  std::optional<ClipboardPictureBlocks> blocks_;
  DWORD target_process_ = 0;
  bool asked_ = false;
  DWORD last_request_ = 0;
  int requests_ = 0;
};

}  // namespace stw
