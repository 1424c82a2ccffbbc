#include "clipboard/paste.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "clipboard/drop_files.h"

namespace stw {
namespace {

// Writes with the flag armed, so that a notice sent from within the write is
// ours. A notice still to come is told by the sequence number the write
// left, and the flag goes back to what it was: only our own change is ever
// skipped, even if capture is stopped when its notice comes. When the write
// fails no keystroke is sent, so the target does not paste stale content.
template <class Write>
void WriteAndType(const PasteContext& context, Write write) {
  const bool was_armed = context.m_bIgnoreNextChange;
  context.m_bIgnoreNextChange = true;
  const bool written = write();
  const bool notice_came = !context.m_bIgnoreNextChange;
  context.m_bIgnoreNextChange = was_armed;
  if (!written) return;
  if (!notice_came) context.changes.own_write = context.writer.SequenceNumber();
  context.keys.SendPasteKeystroke(context.target_window);
}

bool IsTextList(const CSTWDoc& doc) { return doc.Kind(doc.Current()) == kTextList; }

// Texts joined as "item\r\n" each, or files as one file list.
// Items marked local-only make the whole paste so.
template <class Items>
void PasteJoined(const PasteContext& context, const Items& items, bool local_only) {
  if (IsTextList(context.doc)) {
    std::string text;
    for (std::string_view item : items) {
      text += item;
      text += "\r\n";
    }
    WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(text, local_only); });
  } else {
    WriteAndType(context, [&] { return context.writer.PutFilesOnClipboard(PathList(items), local_only); });
  }
}

}  // namespace

void PasteSelectedItem(const PasteContext& context, int selected) {
  const CSTWDoc& doc = context.doc;
  if (selected < 0 || selected >= doc.ItemCount(doc.Current())) return;
  const std::string& item = doc.Item(doc.Current(), selected);
  const bool local_only = doc.IsLocalOnly(doc.Current(), selected);
  if (IsTextList(doc)) {
    WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(item, local_only); });
  } else {
    WriteAndType(context, [&] {
      return context.writer.PutFilesOnClipboard(PathList(std::array{std::string_view(item)}), local_only);
    });
  }
}

void PasteAll(const PasteContext& context) {
  const int current = context.doc.Current();
  const bool local_only = std::ranges::any_of(context.doc.LocalOnlyItems(),
                                              [&](const ItemPosition& position) { return position.list == current; });
  PasteJoined(context, context.doc.List(current), local_only);
}

void PasteItems(const PasteContext& context, std::span<const int> items) {
  const ClipList& list = context.doc.List(context.doc.Current());
  std::vector<std::string_view> chosen;
  chosen.reserve(items.size());
  bool local_only = false;
  for (int item : items) {
    if (item < 0 || static_cast<std::size_t>(item) >= list.size()) continue;
    chosen.emplace_back(list[static_cast<std::size_t>(item)]);
    local_only = local_only || context.doc.IsLocalOnly(context.doc.Current(), item);
  }
  PasteJoined(context, chosen, local_only);
}

}  // namespace stw
