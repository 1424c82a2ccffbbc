#include "clipboard/clipboard_writer_win.h"

#include <utility>
#include <vector>

#include "base/wide_text_win.h"
#include "clipboard/clipboard_blocks_win.h"
#include "clipboard/drop_files.h"
#include "clipboard/picture_owner_win.h"
#include "clipboard/text_forms.h"

namespace stw {
namespace {

std::string UnitBytes(const std::wstring& wide) {
  return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

// What a reader of CF_TEXT gets: the ANSI code page, a look-alike or '?'
// for a character it cannot hold.
std::string AnsiApproximation(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int units = static_cast<int>(wide.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), units, ansi.data(), bytes, nullptr, nullptr);
  return ansi;
}

}  // namespace

std::optional<std::uint32_t> WinClipboardWriter::PutTextOnClipboard(std::string_view text, const ItemFormats& formats,
                                                                    bool local_only) {
  // The richest form first: a reader that takes the first format it knows
  // gets the text as it was copied.
  std::vector<ClipboardBlock> blocks;
  for (const auto& [name, bytes] :
       {std::pair{kHtmlFormatName, &formats.html}, std::pair{kRtfFormatName, &formats.rtf}}) {
    if (!bytes->empty()) blocks.push_back({RegisterClipboardFormatA(name), GMEM_MOVEABLE, *bytes, 1});
  }
  const std::wstring wide = Widen(text);
  blocks.push_back({CF_UNICODETEXT, GMEM_DDESHARE, UnitBytes(wide), sizeof(wchar_t)});
  blocks.push_back({CF_TEXT, GMEM_DDESHARE, AnsiApproximation(wide), 1});
  return PlaceOnClipboard(owner_, std::move(blocks), local_only);
}

std::optional<std::uint32_t> WinClipboardWriter::PutFilesOnClipboard(std::string_view path_list, bool local_only) {
  return PlaceOnClipboard(owner_, {{CF_HDROP, GMEM_MOVEABLE | GMEM_ZEROINIT, DropFilesBlock(path_list), 0}}, local_only);
}

std::optional<std::uint32_t> WinClipboardWriter::PutPictureOnClipboard(std::string_view png, bool local_only) {
  if (!pictures_) return std::nullopt;
  return pictures_->Offer(std::string(png), local_only, target_);
}

bool WinClipboardWriter::WaitUntilPictureTaken() { return pictures_ && pictures_->WaitUntilTaken(); }

}  // namespace stw
