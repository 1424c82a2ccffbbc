#include "clipboard/paste.h"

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
template <class Items>
void PasteJoined(const PasteContext& context, const Items& items) {
  if (IsTextList(context.doc)) {
    std::string text;
    for (std::string_view item : items) {
      text += item;
      text += "\r\n";
    }
    WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(text); });
  } else {
    WriteAndType(context, [&] { return context.writer.PutFilesOnClipboard(PathList(items)); });
  }
}

}  // namespace

void PasteSelectedItem(const PasteContext& context, int selected) {
  const CSTWDoc& doc = context.doc;
  if (selected < 0 || selected >= doc.ItemCount(doc.Current())) return;
  const std::string& item = doc.Item(doc.Current(), selected);
  if (IsTextList(doc)) {
    WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(item); });
  } else {
    WriteAndType(context, [&] { return context.writer.PutFilesOnClipboard(PathList(std::array{std::string_view(item)})); });
  }
}

void PasteAll(const PasteContext& context) { PasteJoined(context, context.doc.List(context.doc.Current())); }

void PasteItems(const PasteContext& context, std::span<const int> items) {
  const ClipList& list = context.doc.List(context.doc.Current());
  std::vector<std::string_view> chosen;
  chosen.reserve(items.size());
  for (int item : items) {
    if (item >= 0 && static_cast<std::size_t>(item) < list.size()) chosen.emplace_back(list[static_cast<std::size_t>(item)]);
  }
  PasteJoined(context, chosen);
}

}  // namespace stw
