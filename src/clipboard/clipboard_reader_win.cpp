#include "clipboard/clipboard_reader_win.h"

#include <shellapi.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <utility>
#include <vector>

#include "clipboard/copy_privacy_win.h"
#include "clipboard/picture_forms.h"
#include "clipboard/text_forms.h"
#include "framework/dropped_paths_win.h"
#include "framework/handles_win.h"
#include "base/wide_text_win.h"
#include "picture/clipboard_picture_win.h"
#include "store/ansi_code_page.h"

namespace stw {
namespace {

// The clipboard is open. A format claimed without data gives nothing.
std::optional<std::string> ReadText() {
  // CF_TEXT only when it is the only text: it holds just the ANSI code page.
  const bool wide = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
  HANDLE data = GetClipboardData(wide ? CF_UNICODETEXT : CF_TEXT);
  if (!data) return std::nullopt;
  GlobalLockGuard lock(data);
  if (!lock.get()) return std::nullopt;
  // Up to the first NUL, and never past the block when it has none.
  if (wide) {
    const wchar_t* units = static_cast<const wchar_t*>(lock.get());
    return Narrow(std::wstring_view(units, wcsnlen(units, lock.size() / sizeof(wchar_t))));
  }
  const char* bytes = static_cast<const char*>(lock.get());
  return AnsiToUtf8(std::string_view(bytes, strnlen(bytes, lock.size())));
}

// A form of the text (see text_forms.h), up to its first NUL. Nothing when
// it is not offered, gives no data, or is larger than kTextFormMaxBytes:
// its size is known before any of it is read.
std::string ReadTextForm(const char* name) {
  const UINT format = RegisterClipboardFormatA(name);
  if (format == 0 || !IsClipboardFormatAvailable(format)) return {};
  HANDLE data = GetClipboardData(format);
  if (!data || GlobalSize(data) > kTextFormMaxBytes) return {};
  GlobalLockGuard lock(data);
  if (!lock.get()) return {};
  const char* bytes = static_cast<const char*>(lock.get());
  return std::string(bytes, strnlen(bytes, lock.size()));
}

std::optional<std::vector<std::string>> ReadFiles() {
  HDROP drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
  if (!drop) return std::nullopt;
  return DroppedPaths(drop);
}

struct PictureBlock {
  ClipboardPictureFormat format;
  std::string bytes;
};

// The picture forms in their order of preference.
struct PictureForm {
  ClipboardPictureFormat format;
  UINT id;
};

std::vector<PictureForm> PictureForms() {
  return {{ClipboardPictureFormat::kPng, RegisterClipboardFormatA(kPngFormatName)},
          {ClipboardPictureFormat::kDibV5, CF_DIBV5},
          {ClipboardPictureFormat::kDib, CF_DIB}};
}

bool OffersPicture() {
  for (const PictureForm& form : PictureForms()) {
    if (form.id != 0 && IsClipboardFormatAvailable(form.id)) return true;
  }
  return false;
}

// The clipboard is open. The bytes of the most preferred form from `next`
// on that gives data; `next` moves past it. Nothing when none does; when
// the first that does is over kPictureBlockMaxBytes, nothing and
// `left_out`: its size is known before any of it is copied.
std::optional<PictureBlock> ReadPictureBlock(std::size_t& next, bool& left_out) {
  const std::vector<PictureForm> forms = PictureForms();
  for (; next < forms.size(); ++next) {
    const PictureForm& form = forms[next];
    if (form.id == 0 || !IsClipboardFormatAvailable(form.id)) continue;
    HANDLE data = GetClipboardData(form.id);
    if (!data) continue;
    if (GlobalSize(data) > kPictureBlockMaxBytes) {
      left_out = true;
      return std::nullopt;
    }
    GlobalLockGuard lock(data);
    if (!lock.get()) continue;
    ++next;
    return PictureBlock{form.format, std::string(static_cast<const char*>(lock.get()), lock.size())};
  }
  return std::nullopt;
}

// The picture of change `sequence` as PNG, from `block` (read from forms
// before `next`) or, when that is no picture, from the next forms of the
// same change. Converted while the clipboard is free: a large picture
// takes a while, and no other program must wait for it.
// WORKAROUND: Wine's CF_DIBV5 made from a CF_DIB with a palette leaves the
// palette out, so the CF_DIB it came from is read then.
std::optional<std::string> PictureAsPng(HWND owner, std::uint32_t sequence, PictureBlock block, std::size_t next,
                                        bool& left_out) {
  for (;;) {
    if (std::optional<std::string> png = PngFromClipboardPicture(block.format, block.bytes)) return png;
    ClipboardOpening opening(owner);
    if (!opening.is_open() || GetClipboardSequenceNumber() != sequence) return std::nullopt;
    std::optional<PictureBlock> other = ReadPictureBlock(next, left_out);
    if (!other) return std::nullopt;
    block = std::move(*other);
  }
}

}  // namespace

ClipboardSnapshot TakeClipboardSnapshot(HWND owner, HWND own_writer) {
  ClipboardSnapshot snapshot;
  std::optional<PictureBlock> picture;
  std::size_t next_form = 0;
  {
    ClipboardOpening opening(owner);
    // Held open, the clipboard cannot change: this number names what we read.
    snapshot.sequence = GetClipboardSequenceNumber();
    snapshot.read = opening.is_open();
    if (own_writer && GetClipboardOwner() == own_writer) {
      snapshot.written_by_us = true;
      return snapshot;
    }
    // What the copy offers, looked at before any of its data is read.
    snapshot.has_text =
        IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE || IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    snapshot.has_files = IsClipboardFormatAvailable(CF_HDROP) != FALSE;
    snapshot.has_picture = OffersPicture();
    if (SkipPrivateCopy(snapshot)) return snapshot;
    if (!snapshot.read) return snapshot;
    if (snapshot.has_text) {
      snapshot.text = ReadText();
      snapshot.formats = {ReadTextForm(kHtmlFormatName), ReadTextForm(kRtfFormatName)};
    }
    if (snapshot.has_files) snapshot.files = ReadFiles();
    if (snapshot.has_picture && TakesPicture(snapshot.has_text, snapshot.has_files)) {
      picture = ReadPictureBlock(next_form, snapshot.picture_left_out);
    }
  }
  if (picture) {
    snapshot.picture =
        PictureAsPng(owner, snapshot.sequence, std::move(*picture), next_form, snapshot.picture_left_out);
    snapshot.picture_left_out = !snapshot.picture;
  }
  return snapshot;
}

}  // namespace stw
