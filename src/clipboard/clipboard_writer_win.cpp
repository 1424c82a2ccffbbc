#include "clipboard/clipboard_writer_win.h"

#include <cstring>
#include <utility>
#include <vector>

#include "base/wide_text_win.h"
#include "clipboard/clipboard_open_win.h"
#include "clipboard/copy_privacy.h"
#include "clipboard/drop_files.h"
#include "clipboard/text_forms.h"
#include "framework/handles_win.h"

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

UniqueGlobal FilledBlock(const WinClipboardWriter::Block& block) {
  UniqueGlobal memory(GlobalAlloc(block.alloc_flags, block.bytes.size() + block.trailing_nuls));
  if (!memory) return memory;
  GlobalLockGuard lock(memory.get());
  if (!lock.get()) return UniqueGlobal();
  char* data = static_cast<char*>(lock.get());
  std::memcpy(data, block.bytes.data(), block.bytes.size());
  std::memset(data + block.bytes.size(), 0, block.trailing_nuls);
  return memory;
}

}  // namespace

std::optional<std::uint32_t> WinClipboardWriter::PutTextOnClipboard(std::string_view text, const ItemFormats& formats,
                                                                    bool local_only) {
  // The richest form first: a reader that takes the first format it knows
  // gets the text as it was copied.
  std::vector<Block> blocks;
  for (const auto& [name, bytes] :
       {std::pair{kHtmlFormatName, &formats.html}, std::pair{kRtfFormatName, &formats.rtf}}) {
    if (!bytes->empty()) blocks.push_back({RegisterClipboardFormatA(name), GMEM_MOVEABLE, *bytes, 1});
  }
  const std::wstring wide = Widen(text);
  blocks.push_back({CF_UNICODETEXT, GMEM_DDESHARE, UnitBytes(wide), sizeof(wchar_t)});
  blocks.push_back({CF_TEXT, GMEM_DDESHARE, AnsiApproximation(wide), 1});
  return Place(std::move(blocks), local_only);
}

std::optional<std::uint32_t> WinClipboardWriter::PutFilesOnClipboard(std::string_view path_list, bool local_only) {
  return Place({{CF_HDROP, GMEM_MOVEABLE | GMEM_ZEROINIT, DropFilesBlock(path_list), 0}}, local_only);
}

std::optional<std::uint32_t> WinClipboardWriter::Place(std::vector<Block> blocks, bool local_only) {
  if (local_only) {
    blocks.push_back({RegisterClipboardFormatA(kCloudFormat), GMEM_MOVEABLE, std::string(sizeof(DWORD), '\0'), 0});
  }
  std::vector<UniqueGlobal> filled;
  for (const Block& block : blocks) {
    filled.push_back(FilledBlock(block));
    if (!filled.back()) return std::nullopt;
  }
  DWORD written = 0;
  {
    ClipboardOpening opening(owner_, kClipboardOpenAttempts, kClipboardOpenPauseMs);
    if (!opening.is_open() || !EmptyClipboard()) return std::nullopt;
    auto memory = filled.begin();
    for (const Block& block : blocks) {
      if (!SetClipboardData(block.format, memory->get())) return std::nullopt;
      memory++->release();  // the clipboard owns it now
    }
    // Still open: no other program's change can have come in between.
    written = GetClipboardSequenceNumber();
  }
  // WORKAROUND: Wine adds the text formats it synthesises as the clipboard
  // closes, which moves the number once more. While we still own the
  // clipboard, no other program has emptied it since: the number now is
  // still our change.
  const DWORD closed = GetClipboardSequenceNumber();
  return GetClipboardOwner() == owner_ ? closed : written;
}

}  // namespace stw
