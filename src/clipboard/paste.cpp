#include "clipboard/paste.h"

#include <array>
#include <string>
#include <vector>

#include "clipboard/drop_files.h"

namespace stw {
namespace {

// The change our write made is remembered for its notice, which the watcher
// thread reads and the clip window files only after this returns: only our
// own change is ever skipped, even if capture is stopped when its notice
// comes. When the write fails no keystroke is sent, so the target does not
// paste stale content; when the target does not come to the front, the item
// stays on the clipboard and no key goes to another window.
template <class Write>
PasteOutcome WriteAndType(const PasteContext& context, Write write) {
  const std::optional<std::uint32_t> written = write();
  if (!written) return PasteOutcome::kNotWritten;
  context.changes.own_write = *written;
  if (!context.target.Exists()) return PasteOutcome::kNoTarget;
  if (!WaitForTarget(context.target)) return PasteOutcome::kTargetNotInFront;
  context.keys.TypePaste();
  return PasteOutcome::kPasted;
}

bool IsTextList(const CSTWDoc& doc) { return doc.Kind(doc.Current()) == kTextList; }

// Texts joined as "item\r\n" each, or files as one file list.
template <class Items>
PasteOutcome PasteJoined(const PasteContext& context, const Items& items) {
  if (IsTextList(context.doc)) {
    std::string text;
    for (std::string_view item : items) {
      text += item;
      text += "\r\n";
    }
    return WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(text); });
  }
  return WriteAndType(context, [&] { return context.writer.PutFilesOnClipboard(PathList(items)); });
}

}  // namespace

PasteOutcome PasteSelectedItem(const PasteContext& context, int selected) {
  const CSTWDoc& doc = context.doc;
  if (selected < 0 || selected >= doc.ItemCount(doc.Current())) return PasteOutcome::kNothing;
  const std::string& item = doc.Item(doc.Current(), selected);
  if (IsTextList(doc)) return WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(item); });
  return WriteAndType(context,
                      [&] { return context.writer.PutFilesOnClipboard(PathList(std::array{std::string_view(item)})); });
}

PasteOutcome PasteAll(const PasteContext& context) {
  return PasteJoined(context, context.doc.List(context.doc.Current()));
}

PasteOutcome PasteItems(const PasteContext& context, std::span<const int> items) {
  const ClipList& list = context.doc.List(context.doc.Current());
  std::vector<std::string_view> chosen;
  chosen.reserve(items.size());
  for (int item : items) {
    if (item >= 0 && static_cast<std::size_t>(item) < list.size()) chosen.emplace_back(list[static_cast<std::size_t>(item)]);
  }
  return PasteJoined(context, chosen);
}

}  // namespace stw
