#pragma once
// Taking each clipboard change into the collection: the body of the clip
// window's OnDrawClipboard, kept apart from the window system so that every
// switch and the own-write flag can be tested without a clipboard. The
// clipboard exchange (clipboard_exchange_win.h) runs it for every snapshot
// its watcher has read, in order, each through a SnapshotReader.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clipboard/copy_privacy.h"
#include "options/options.h"
#include "store/item_formats.h"
#include "store/stw_doc.h"

namespace stw {

// The clipboard as the capture sees it. A read that cannot open the
// clipboard, or finds the format claimed but without data, gives nothing.
class ClipboardReader {
 public:
  virtual ~ClipboardReader() = default;
  virtual bool HasText() = 0;
  // The text up to the first NUL, as UTF-8.
  virtual std::optional<std::string> ReadText() = 0;
  // The forms the text came with (see text_forms.h); none by default.
  virtual ItemFormats ReadTextFormats() { return {}; }
  virtual bool HasFiles() = 0;
  // Full paths (UTF-8), in their order on the clipboard.
  virtual std::optional<std::vector<std::string>> ReadFiles() = 0;
  // A picture in any of the forms of picture_forms.h, and it as PNG bytes
  // (nothing when it was left out: too large, or no picture it could read).
  virtual bool HasPicture() { return false; }
  virtual std::optional<std::string> ReadPicture() { return std::nullopt; }
  // The change is a picture our own paste put there, known by the window
  // that owns it: every write of a run of pictures is ours, whatever the
  // sequence numbers of their notices.
  virtual bool WrittenByUs() { return false; }
  // A number that changes with every change of the clipboard's contents;
  // 0 when the system does not tell.
  virtual std::uint32_t SequenceNumber() = 0;
  // The number the clipboard had while the last read held it open: the
  // change whose contents that read gave, maybe newer than the notice's.
  // 0 when nothing was read or the system does not tell.
  virtual std::uint32_t SequenceNumberOfLastRead() = 0;
  // What the copy's marks and its program allow (see copy_privacy.h).
  virtual CopyPrivacy Privacy() { return CopyPrivacy::kShared; }
};

// Clipboard changes the capture remembers between notices, by their
// sequence numbers (0: none).
struct ClipboardChanges {
  // The change our last paste made, until its notice has come: skipped
  // exactly, even while collecting is stopped, and nothing else with it.
  std::uint32_t own_write = 0;
  // The change the last notice handled: a notice that finds the clipboard
  // still there adds nothing.
  std::uint32_t last_handled = 0;
};

// What the capture asks of the clip window.
class CaptureView {
 public:
  virtual ~CaptureView() = default;
  // Makes list `list` current and shows it (tabs and list control).
  virtual void ShowList(int list) = 0;
  virtual void ShowMainWindow() = 0;
};

struct CaptureContext {
  const Options& options;
  // The own-write flag: armed, it swallows the next notice (the one that
  // starting the watcher brings, so that what the clipboard held at start
  // is not taken).
  bool& m_bIgnoreNextChange;
  ClipboardChanges& changes;
  CSTWDoc& doc;
  ClipboardReader& reader;
  CaptureView& view;
};

// One clipboard-change notice.
void CaptureClipboardChange(const CaptureContext& context);

}  // namespace stw
