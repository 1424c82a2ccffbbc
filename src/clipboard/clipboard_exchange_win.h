#pragma once
// The program's clipboard exchange, one object that the clip window owns: the
// watcher thread that reads every change, the recognition of our own writes,
// the filing of each snapshot through the capture, and the paste engine on
// the real clipboard, keys and target window.
//
// Wiring in the clip window (CSTWView): a member `ClipboardExchange
// m_exchange{options, *this}` (the view is the capture's CaptureView); the
// first OnInitialUpdate calls Start(hwnd(), message); WindowProc passes
// `message` to FileSnapshots; the paste commands call the Paste functions;
// WM_DESTROY calls Stop().

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "clipboard/capture.h"
#include "clipboard/clipboard_watcher_win.h"
#include "clipboard/paste.h"
#include "clipboard/picture_owner_win.h"
#include "options/options.h"
#include "store/stw_doc.h"

namespace stw {

class ClipboardExchange {
 public:
  ClipboardExchange(Options& options, CaptureView& view) : options_(options), view_(view) {}
  ClipboardExchange(const ClipboardExchange&) = delete;
  ClipboardExchange& operator=(const ClipboardExchange&) = delete;

  // Starts watching the clipboard; the clip window `clip_window` is told of
  // snapshots to file by `message` and owns the clipboard when we write a
  // text or files; a picture is owned by the exchange's picture owner.
  // False when the watcher could not start: start_error() says why.
  bool Start(HWND clip_window, UINT message, WatcherCalls calls = {});
  // Stops watching, bounded in time (see ClipboardWatcher::Stop).
  void Stop() { watcher_.Stop(); }
  bool watching() const { return watcher_.running(); }
  const std::string& start_error() const { return watcher_.start_error(); }

  // Files the snapshots read since the last call into `doc`, in order.
  void FileSnapshots(CSTWDoc& doc);

  // The paste engine on the clipboard, the keys and options.m_hTargetWnd.
  PasteOutcome PasteSelectedItem(const CSTWDoc& doc, int selected, PasteForm form = PasteForm::kAsCopied);
  PasteOutcome PasteAll(const CSTWDoc& doc);
  PasteOutcome PasteItems(const CSTWDoc& doc, std::span<const int> items);

  // Armed, the next clipboard-change notice is our own and is ignored:
  // armed at creation, for the reading that starting the watcher brings.
  bool m_bIgnoreNextChange = true;
  // Our last paste's change and the last change handled, by sequence number.
  ClipboardChanges changes;

  ClipboardWatcher& watcher() { return watcher_; }
  PictureOwner& pictures() { return pictures_; }
  // Snapshots filed since creation, one per notice the watcher read.
  int filed() const { return filed_; }

 private:
  template <class Paste>
  PasteOutcome RunPaste(const CSTWDoc& doc, Paste paste);

  Options& options_;
  CaptureView& view_;
  HWND clip_window_ = nullptr;
  int filed_ = 0;
  // Destroyed after the watcher has stopped: it renders its last picture
  // for the clipboard as it goes.
  PictureOwner pictures_;
  ClipboardWatcher watcher_;
};

}  // namespace stw
