#include "clipboard/picture_owner_win.h"

#include <utility>
#include <vector>

#include "clipboard/clipboard_blocks_win.h"
#include "clipboard/picture_forms.h"
#include "framework/handles_win.h"
#include "framework/sent_messages_win.h"

namespace stw {
namespace {

constexpr DWORD kPollMs = 5;

UINT PngFormat() { return RegisterClipboardFormatA(kPngFormatName); }

// The richest first: a reader that takes the first form it knows gets the
// picture as it was copied.
std::vector<UINT> Forms() { return {PngFormat(), CF_DIBV5, CF_DIB}; }

}  // namespace

bool PictureOwner::Open() {
  if (hwnd()) return true;
  WNDCLASSEXA wc{};
  wc.lpszClassName = "StwPictureOwner";
  return RegisterWindowClass(wc) &&
         Create(0, "StwPictureOwner", "Stashwick pictures", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
}

std::optional<std::uint32_t> PictureOwner::Offer(std::string png, bool local_only, HWND target) {
  if (!hwnd()) return std::nullopt;
  std::vector<ClipboardBlock> blocks;
  for (UINT format : Forms()) blocks.push_back({format, GMEM_MOVEABLE, {}, 0, true});
  // Emptying the clipboard tells its owner (maybe this window) first, which
  // drops what it offered before.
  const std::optional<std::uint32_t> written = PlaceOnClipboard(hwnd(), std::move(blocks), local_only);
  if (!written) return std::nullopt;
  png_ = std::move(png);
  blocks_.reset();
  target_process_ = 0;
  if (target) GetWindowThreadProcessId(target, &target_process_);
  asked_ = false;
  requests_ = 0;
  return written;
}

bool PictureOwner::WaitUntilTaken() {
  const DWORD start = GetTickCount();
  while (!asked_) {
    if (GetTickCount() - start >= kPictureTakenPatienceMs) return false;
    WaitAnsweringSentMessages(nullptr, kPollMs);
  }
  // It holds the clipboard open while it reads; a reader that opened it
  // without a window is not seen, and the quiet after its last request
  // stands for its closing.
  const DWORD reading = GetTickCount();
  while (GetTickCount() - reading < kPictureTakenPatienceMs) {
    if (GetOpenClipboardWindow()) {
      last_request_ = GetTickCount();
    } else if (GetTickCount() - last_request_ >= kPictureQuietMs) {
      break;
    }
    WaitAnsweringSentMessages(nullptr, kPollMs);
  }
  return true;
}

LRESULT PictureOwner::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_RENDERFORMAT:
      NoteRequest();
      Render(static_cast<UINT>(wparam));
      return 0;
    case WM_RENDERALLFORMATS:
      RenderAll();
      return 0;
    case WM_DESTROYCLIPBOARD:
      png_.clear();
      blocks_.reset();
      return 0;
    default:
      return DefaultProc(message, wparam, lparam);
  }
}

void PictureOwner::Render(UINT format) {
  if (png_.empty()) return;
  const std::string* bytes = &png_;
  if (format != PngFormat()) {
    if (!blocks_) blocks_ = ClipboardBlocksFromPng(png_);
    if (!blocks_) return;
    if (format == CF_DIBV5) {
      bytes = &blocks_->dibv5;
    } else if (format == CF_DIB) {
      bytes = &blocks_->dib;
    } else {
      return;
    }
  }
  UniqueGlobal memory = FilledBlock(GMEM_MOVEABLE, *bytes, 0);
  if (memory && SetClipboardData(format, memory.get())) memory.release();  // the clipboard owns it now
}

// As this window goes, every form is rendered, so that the picture stays on
// the clipboard after us.
void PictureOwner::RenderAll() {
  ClipboardOpening opening(hwnd());
  if (!opening.is_open() || GetClipboardOwner() != hwnd()) return;
  for (UINT format : Forms()) Render(format);
}

void PictureOwner::NoteRequest() {
  ++requests_;
  HWND opener = GetOpenClipboardWindow();
  DWORD process = 0;
  if (opener) GetWindowThreadProcessId(opener, &process);
  if (opener && (target_process_ == 0 || process != target_process_)) return;
  asked_ = true;
  last_request_ = GetTickCount();
}

}  // namespace stw
