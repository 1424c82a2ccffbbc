#include "clipboard/paste.h"

#include <algorithm>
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
// Items marked local-only make the whole paste so.
template <class Items>
PasteOutcome PasteJoined(const PasteContext& context, const Items& items, bool local_only) {
  if (IsTextList(context.doc)) {
    std::string text;
    for (std::string_view item : items) {
      text += item;
      text += "\r\n";
    }
    return WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(text, {}, local_only); });
  }
  return WriteAndType(context, [&] { return context.writer.PutFilesOnClipboard(PathList(items), local_only); });
}

}  // namespace

PasteOutcome PasteSelectedItem(const PasteContext& context, int selected, PasteForm form) {
  const CSTWDoc& doc = context.doc;
  if (selected < 0 || selected >= doc.ItemCount(doc.Current())) return PasteOutcome::kNothing;
  const std::string& item = doc.Item(doc.Current(), selected);
  const bool local_only = doc.IsLocalOnly(doc.Current(), selected);
  if (form == PasteForm::kPlainText || IsTextList(doc)) {
    return WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(item, {}, local_only); });
  }
  return WriteAndType(context, [&] {
    return context.writer.PutFilesOnClipboard(PathList(std::array{std::string_view(item)}), local_only);
  });
}

PasteOutcome PasteAll(const PasteContext& context) {
  const int current = context.doc.Current();
  const bool local_only = std::ranges::any_of(context.doc.LocalOnlyItems(),
                                              [&](const ItemPosition& position) { return position.list == current; });
  return PasteJoined(context, context.doc.List(current), local_only);
}

PasteOutcome PasteItems(const PasteContext& context, std::span<const int> items) {
  const ClipList& list = context.doc.List(context.doc.Current());
  std::vector<std::string_view> chosen;
  chosen.reserve(items.size());
  bool local_only = false;
  for (int item : items) {
    if (item < 0 || static_cast<std::size_t>(item) >= list.size()) continue;
    chosen.emplace_back(list[static_cast<std::size_t>(item)]);
    local_only = local_only || context.doc.IsLocalOnly(context.doc.Current(), item);
  }
  return PasteJoined(context, chosen, local_only);
}

}  // namespace stw
