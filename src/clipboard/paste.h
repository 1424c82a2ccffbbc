#pragma once
// Pasting items into the application that was in front: the item goes on the
// clipboard, the target window is brought forward and receives Ctrl+V. Kept
// apart from the window system; the clipboard writer and the key injector
// are the seams.
//
// Wiring in the clip window (CSTWView): OnPaste and OnListDblClk call
// PasteSelectedItem with the selected index of GetCurrentListCtrl(); OnPasteAll
// calls PasteAll. Each builds a WinClipboardWriter on its own window and a
// WinKeyInjector, and passes m_bIgnoreNextChange, the ClipboardChanges it
// shares with the capture and options.m_hTargetWnd.

#include <cstdint>
#include <span>
#include <string_view>

#include "clipboard/capture.h"
#include "store/stw_doc.h"

namespace stw {

// Places one item on the clipboard, emptied first. False when nothing was
// placed (the clipboard could not be opened, no memory).
class ClipboardWriter {
 public:
  virtual ~ClipboardWriter() = default;
  // `text` (UTF-8) as CF_UNICODETEXT and CF_TEXT, each with its closing NUL.
  // `local_only`: marked as never to be sent to the cloud clipboard, as
  // the copy it came from was.
  virtual bool PutTextOnClipboard(std::string_view text, bool local_only) = 0;
  // `path_list` (see PathList) as a CF_HDROP block (see DropFilesBlock).
  virtual bool PutFilesOnClipboard(std::string_view path_list, bool local_only) = 0;
  // The clipboard's sequence number now (see ClipboardReader).
  virtual std::uint32_t SequenceNumber() = 0;
};

class KeyInjector {
 public:
  virtual ~KeyInjector() = default;
  // Brings `target_window` (an HWND, may be null) to the front, waits until
  // it is there (bounded) and 50 ms more, and types Ctrl+V.
  virtual void SendPasteKeystroke(void* target_window) = 0;
};

struct PasteContext {
  const CSTWDoc& doc;
  // The clip window's own-write flag, armed during the write: the system
  // may send the notice of our write before the write returns.
  bool& m_bIgnoreNextChange;
  // Where a notice still to come learns which change was ours.
  ClipboardChanges& changes;
  void* target_window;
  ClipboardWriter& writer;
  KeyInjector& keys;
};

// Pastes item `selected` of the current list. -1, or a position at or beyond
// the end of the list (a list control keeps its selection across lists),
// is no selection: nothing happens.
void PasteSelectedItem(const PasteContext& context, int selected);

// Pastes the whole current list with one keystroke: texts joined as
// "item\r\n" each, files as one file list, top item first.
void PasteAll(const PasteContext& context);

// The same for the chosen items of the current list (positions, in the order
// given), such as the found ones; a position outside the list is left out.
void PasteItems(const PasteContext& context, std::span<const int> items);

}  // namespace stw
