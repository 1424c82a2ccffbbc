#include "clipboard/capture.h"

#include <cstdint>
#include <utility>

#include "clipboard/picture_forms.h"

namespace stw {
namespace {

// The list a capture of `kind` goes to: the current one if it is of that
// kind, else the first list of that kind (0 texts, 1 files), made current.
int TargetList(const CaptureContext& context, ClipKind kind) {
  if (context.doc.Kind(context.doc.Current()) == kind) return context.doc.Current();
  const int fallback = kind == kTextList ? 0 : 1;
  context.view.ShowList(fallback);
  return fallback;
}

// The mark an item keeps of its copy's privacy.
std::uint8_t ItemFlagsOf(CopyPrivacy privacy) {
  return privacy == CopyPrivacy::kLocalOnly ? kItemNotForCloud : kItemFlagsNone;
}

// False when the notice ends here: text is offered while text capture is off,
// which drops the file list too.
bool CaptureText(const CaptureContext& context) {
  if (!context.reader.HasText()) return true;
  if (context.options.m_bStopTextCollects) return false;
  std::optional<std::string> text = context.reader.ReadText();
  if (!text) return true;
  const int list = TargetList(context, kTextList);
  context.doc.InsertAtTop(list, std::move(*text), ItemFlagsOf(context.reader.Privacy()),
                          context.reader.ReadTextFormats());
  if (context.options.m_bAutoActivate) context.view.ShowMainWindow();
  context.view.ShowList(context.doc.Current());
  return true;
}

void CaptureFiles(const CaptureContext& context) {
  if (!context.reader.HasFiles() || context.options.m_bStopFilesCollects) return;
  std::optional<std::vector<std::string>> paths = context.reader.ReadFiles();
  if (!paths) return;
  const int list = TargetList(context, kFileList);
  // Each path goes on top, so the last file of the copy ends up first.
  const std::uint8_t flags = ItemFlagsOf(context.reader.Privacy());
  for (std::string& path : *paths) context.doc.InsertAtTop(list, std::move(path), flags);
  context.view.ShowList(context.doc.Current());
  if (context.options.m_bAutoActivate) context.view.ShowMainWindow();
}

// Only of a copy that offers neither text nor files (see picture_forms.h).
void CapturePicture(const CaptureContext& context) {
  ClipboardReader& reader = context.reader;
  if (!TakesPicture(reader.HasText(), reader.HasFiles()) || !reader.HasPicture()) return;
  if (context.options.m_bStopPicturesCollects) return;
  std::optional<std::string> png = reader.ReadPicture();
  if (!png) return;
  CSTWDoc& doc = context.doc;
  const int list = doc.PictureListForCapture();
  if (list != doc.Current()) context.view.ShowList(list);
  doc.InsertAtTop(list, std::move(*png), ItemFlagsOf(reader.Privacy()));
  if (context.options.m_bAutoActivate) context.view.ShowMainWindow();
  context.view.ShowList(doc.Current());
}

}  // namespace

void CaptureClipboardChange(const CaptureContext& context) {
  ClipboardChanges& changes = context.changes;
  const std::uint32_t sequence = context.reader.SequenceNumber();
  // Our own changes are told apart before the stop switch: their notice
  // must not be left to swallow the user's next copy.
  const bool own_write = sequence != 0 && sequence == changes.own_write;
  // A run of pictures moves own_write on with each write before the notices
  // of the earlier ones are filed: those are known as ours by their owner.
  if (context.reader.WrittenByUs() && !own_write && !context.m_bIgnoreNextChange) {
    changes.last_handled = sequence;
    return;
  }
  if (context.m_bIgnoreNextChange || own_write) {
    context.m_bIgnoreNextChange = false;
    changes.own_write = 0;
    changes.last_handled = sequence;
    return;
  }
  // A private copy leaves no trace, not even the modified mark.
  if (context.reader.Privacy() == CopyPrivacy::kPrivate) return;
  if (context.options.m_bStopAllCollects) return;
  if (sequence != 0 && sequence == changes.last_handled) return;
  changes.last_handled = sequence;
  // Marked before any format is looked at: a picture marks it too.
  context.doc.SetModifiedFlag(true);
  const bool go_on = CaptureText(context);
  if (go_on) CaptureFiles(context);
  CapturePicture(context);
  // Copies that follow each other fast can change the clipboard between the
  // notice and the read: the change that was read is the one handled, so
  // its own notice, still to come, adds it no second time.
  if (const std::uint32_t read = context.reader.SequenceNumberOfLastRead(); read != 0) changes.last_handled = read;
}

}  // namespace stw
