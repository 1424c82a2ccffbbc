#include "clipboard/clipboard_exchange_win.h"

#include <utility>

#include "clipboard/clipboard_snapshot.h"
#include "clipboard/clipboard_writer_win.h"
#include "clipboard/key_injector_win.h"

namespace stw {

bool ClipboardExchange::Start(HWND clip_window, UINT message, WatcherCalls calls) {
  clip_window_ = clip_window;
  // Without it pictures cannot be pasted; texts and files still can.
  pictures_.Open();
  return watcher_.Start(clip_window, message, std::move(calls), pictures_.hwnd());
}

void ClipboardExchange::FileSnapshots(CSTWDoc& doc) {
  for (ClipboardSnapshot& snapshot : watcher_.TakeSnapshots()) {
    // Counted before the capture decides, so snapshots it ignores count too.
    ++filed_;
    SnapshotReader reader(std::move(snapshot));
    CaptureClipboardChange({options_, m_bIgnoreNextChange, changes, doc, reader, view_});
  }
}

template <class Paste>
PasteOutcome ClipboardExchange::RunPaste(const CSTWDoc& doc, Paste paste) {
  const HWND target_window = static_cast<HWND>(options_.m_hTargetWnd);
  WinClipboardWriter writer(clip_window_, &pictures_, target_window);
  WinTargetWindow target(target_window);
  WinKeyInjector keys;
  return paste(PasteContext{doc, changes, writer, target, keys});
}

PasteOutcome ClipboardExchange::PasteSelectedItem(const CSTWDoc& doc, int selected, PasteForm form) {
  // The stw:: prefix reaches the free function; the bare name would find this member.
  return RunPaste(doc, [&](const PasteContext& context) { return stw::PasteSelectedItem(context, selected, form); });
}

PasteOutcome ClipboardExchange::PasteAll(const CSTWDoc& doc) {
  return RunPaste(doc, [&](const PasteContext& context) { return stw::PasteAll(context); });
}

PasteOutcome ClipboardExchange::PasteItems(const CSTWDoc& doc, std::span<const int> items) {
  return RunPaste(doc, [&](const PasteContext& context) { return stw::PasteItems(context, items); });
}

}  // namespace stw
