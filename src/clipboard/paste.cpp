#include "clipboard/paste.h"

#include <array>
#include <string>

#include "clipboard/drop_files.h"

namespace stw {
namespace {

// Writes with the flag armed. When the write fails no notice follows and
// no keystroke is sent, so the flag goes back to what it was: the user's
// next copy is not swallowed, and the target does not paste stale content.
template <class Write>
void WriteAndType(const PasteContext& context, Write write) {
  const bool was_armed = context.m_bIgnoreNextChange;
  context.m_bIgnoreNextChange = true;
  if (!write()) {
    context.m_bIgnoreNextChange = was_armed;
    return;
  }
  context.keys.SendPasteKeystroke(context.target_window);
}

bool IsTextList(const CSTWDoc& doc) { return doc.Kind(doc.Current()) == kTextList; }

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

void PasteAll(const PasteContext& context) {
  const ClipList& items = context.doc.List(context.doc.Current());
  if (IsTextList(context.doc)) {
    std::string text;
    for (const std::string& item : items) {
      text += item;
      text += "\r\n";
    }
    WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(text); });
  } else {
    WriteAndType(context, [&] { return context.writer.PutFilesOnClipboard(PathList(items)); });
  }
}

}  // namespace stw
