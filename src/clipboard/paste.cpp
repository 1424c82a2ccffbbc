#include "clipboard/paste.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "clipboard/drop_files.h"
#include "clipboard/html_format.h"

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
bool IsPictureList(const CSTWDoc& doc) { return doc.Kind(doc.Current()) == kPictureList; }

const ItemFormats kPlainText;

// The forms item `item` of the current list was copied with.
const ItemFormats& FormatsOf(const CSTWDoc& doc, int item) {
  const ItemFormats* formats = doc.Formats(doc.Current(), item);
  return formats ? *formats : kPlainText;
}

// The forms of several texts pasted as one. HTML when any of them has it: one
// CF_HTML block in which each item, in the paste's order, is a <div> of its
// own holding its copied fragment, or its text as HTML, as each item ends a
// line of the text. No RTF: documents cannot be put one after another without
// merging their font and colour tables, and a reader that prefers RTF would
// find one item where the text has them all.
ItemFormats JoinedFormats(const CSTWDoc& doc, const std::vector<int>& items) {
  const auto html_of = [&](int item) { return std::string_view(FormatsOf(doc, item).html); };
  if (std::all_of(items.begin(), items.end(), [&](int item) { return html_of(item).empty(); })) return {};
  std::string fragment;
  for (int item : items) {
    fragment += "<div>";
    const std::string& text = doc.Item(doc.Current(), item);
    if (const std::optional<std::string_view> copied = HtmlFragment(html_of(item))) {
      fragment += *copied;
    } else {
      // An empty text still ends a line.
      fragment += text.empty() ? "<br>" : HtmlOfText(text);
    }
    fragment += "</div>";
  }
  return {HtmlFormatBlock(fragment), {}};
}

PasteOutcome PastePicture(const PasteContext& context, int item) {
  const CSTWDoc& doc = context.doc;
  const std::string& png = doc.Item(doc.Current(), item);
  const bool local_only = doc.IsLocalOnly(doc.Current(), item);
  return WriteAndType(context, [&] { return context.writer.PutPictureOnClipboard(png, local_only); });
}

// One paste per picture, each with its own mark. The clipboard holds one
// picture at a time, so the next is written only once the target has taken
// this one: sooner, a slow target would paste the next one twice.
PasteOutcome PastePictures(const PasteContext& context, const std::vector<int>& items) {
  PasteOutcome outcome = PasteOutcome::kNothing;
  for (std::size_t i = 0; i < items.size(); ++i) {
    outcome = PastePicture(context, items[i]);
    if (outcome != PasteOutcome::kPasted) return outcome;
    if (i + 1 < items.size() && !context.writer.WaitUntilPictureTaken()) return PasteOutcome::kPictureNotTaken;
  }
  return outcome;
}

// Items `items` of the current list as one paste: texts joined as "item\r\n"
// each, or files as one file list. One item goes with the forms it was
// copied with; several with their joined forms. Items marked local-only
// make the whole paste so.
PasteOutcome PasteJoined(const PasteContext& context, const std::vector<int>& items, bool local_only) {
  const CSTWDoc& doc = context.doc;
  const ClipList& list = doc.List(doc.Current());
  if (IsPictureList(doc)) return PastePictures(context, items);
  if (!IsTextList(doc)) {
    std::vector<std::string_view> paths;
    paths.reserve(items.size());
    for (int item : items) paths.emplace_back(list[static_cast<std::size_t>(item)]);
    return WriteAndType(context, [&] { return context.writer.PutFilesOnClipboard(PathList(paths), local_only); });
  }
  std::string text;
  for (int item : items) {
    text += list[static_cast<std::size_t>(item)];
    text += "\r\n";
  }
  const ItemFormats joined = items.size() == 1 ? ItemFormats{} : JoinedFormats(doc, items);
  const ItemFormats& formats = items.size() == 1 ? FormatsOf(doc, items.front()) : joined;
  return WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(text, formats, local_only); });
}

}  // namespace

PasteOutcome PasteSelectedItem(const PasteContext& context, int selected, PasteForm form) {
  const CSTWDoc& doc = context.doc;
  if (selected < 0 || selected >= doc.ItemCount(doc.Current())) return PasteOutcome::kNothing;
  if (IsPictureList(doc)) {
    return form == PasteForm::kPlainText ? PasteOutcome::kNothing : PastePicture(context, selected);
  }
  const std::string& item = doc.Item(doc.Current(), selected);
  const bool local_only = doc.IsLocalOnly(doc.Current(), selected);
  if (form == PasteForm::kPlainText || IsTextList(doc)) {
    const ItemFormats& formats = form == PasteForm::kPlainText ? kPlainText : FormatsOf(doc, selected);
    return WriteAndType(context, [&] { return context.writer.PutTextOnClipboard(item, formats, local_only); });
  }
  return WriteAndType(context, [&] {
    return context.writer.PutFilesOnClipboard(PathList(std::array{std::string_view(item)}), local_only);
  });
}

PasteOutcome PasteAll(const PasteContext& context) {
  const int current = context.doc.Current();
  const bool local_only = std::ranges::any_of(context.doc.LocalOnlyItems(),
                                              [&](const ItemPosition& position) { return position.list == current; });
  std::vector<int> items(static_cast<std::size_t>(context.doc.ItemCount(current)));
  std::iota(items.begin(), items.end(), 0);
  return PasteJoined(context, items, local_only);
}

PasteOutcome PasteItems(const PasteContext& context, std::span<const int> items) {
  const int current = context.doc.Current();
  const int count = context.doc.ItemCount(current);
  std::vector<int> chosen;
  chosen.reserve(items.size());
  bool local_only = false;
  for (int item : items) {
    if (item < 0 || item >= count) continue;
    chosen.push_back(item);
    local_only = local_only || context.doc.IsLocalOnly(current, item);
  }
  return PasteJoined(context, chosen, local_only);
}

}  // namespace stw
