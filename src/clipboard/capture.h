#pragma once
// Taking each clipboard change into the collection: the body of the clip
// window's OnDrawClipboard, kept apart from the window system so that every
// switch and the own-write flag can be tested without a clipboard.
//
// Wiring in the clip window (CSTWView):
//   - it holds `bool m_bIgnoreNextChange = true` (armed at creation, so the
//     notice that registration delivers is swallowed) and implements
//     CaptureView (ShowList, show the main frame);
//   - its OnDrawClipboard builds a WinClipboardReader on its own window and
//     calls CaptureClipboardChange({options, m_bIgnoreNextChange, doc,
//     reader, *this}).

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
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
  virtual bool HasFiles() = 0;
  // Full paths (UTF-8), in their order on the clipboard.
  virtual std::optional<std::vector<std::string>> ReadFiles() = 0;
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
  // The clip window's own-write flag: armed, it swallows the next notice.
  bool& m_bIgnoreNextChange;
  CSTWDoc& doc;
  ClipboardReader& reader;
  CaptureView& view;
};

// One clipboard-change notice.
void CaptureClipboardChange(const CaptureContext& context);

}  // namespace stw
