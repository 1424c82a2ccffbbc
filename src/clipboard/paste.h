#pragma once
// Pasting items into the application that was in front: the item goes on the
// clipboard, the target window is brought forward and, once it really is in
// front, receives Ctrl+V. Kept apart from the window system; the clipboard
// writer, the target window and the key injector are the seams.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "clipboard/capture.h"
#include "clipboard/target_wait.h"
#include "store/item_formats.h"
#include "store/stw_doc.h"

namespace stw {

// Places one item on the clipboard, emptied first. The clipboard's sequence
// number read while it was still open on our write (0 when the system does
// not tell): no other change can come between the write and that reading.
// Nothing when nothing was placed (the clipboard could not be opened, no
// memory).
class ClipboardWriter {
 public:
  virtual ~ClipboardWriter() = default;
  // `text` (UTF-8) as CF_UNICODETEXT and CF_TEXT, each with its closing NUL,
  // after the forms it has (see text_forms.h), each with a NUL.
  // `local_only`: marked as never to be sent to the cloud clipboard, as
  // the copy it came from was.
  virtual std::optional<std::uint32_t> PutTextOnClipboard(std::string_view text, const ItemFormats& formats,
                                                          bool local_only) = 0;
  // `path_list` (see PathList) as a CF_HDROP block (see DropFilesBlock).
  virtual std::optional<std::uint32_t> PutFilesOnClipboard(std::string_view path_list, bool local_only) = 0;
  // A picture's PNG bytes as "PNG", CF_DIBV5 and CF_DIB (see
  // picture_forms.h). A writer that knows no pictures places nothing.
  virtual std::optional<std::uint32_t> PutPictureOnClipboard(std::string_view /*png*/, bool /*local_only*/) {
    return std::nullopt;
  }
  // After Ctrl+V, waits (bounded) until the target has taken the picture
  // last placed: it asked for it and has let the clipboard go again. False
  // when it never asked.
  virtual bool WaitUntilPictureTaken() { return false; }
};

class KeyInjector {
 public:
  virtual ~KeyInjector() = default;
  // Types Ctrl+V into the window in front.
  virtual void TypePaste() = 0;
};

enum class PasteOutcome {
  kNothing,           // no item: nothing written, no key typed
  kNotWritten,        // the clipboard could not be written: no key typed
  kPasted,            // on the clipboard and Ctrl+V typed into the target
  kNoTarget,          // on the clipboard; there is no window to paste into
  kTargetNotInFront,  // on the clipboard; the target never came to the front
  kPictureNotTaken,   // pictures pasted in turn: the target did not take one, the rest were left
};

struct PasteContext {
  const CSTWDoc& doc;
  // Where the capture learns which change was ours.
  ClipboardChanges& changes;
  ClipboardWriter& writer;
  TargetWindow& target;
  KeyInjector& keys;
};

// What a paste of one item puts on the clipboard.
enum class PasteForm {
  kAsCopied,   // the item as it was copied: a text with its forms, files as files
  kPlainText,  // its text alone; a file item's path as text; a picture: nothing
};

// Pastes item `selected` of the current list. -1, or a position at or beyond
// the end of the list (a list control keeps its selection across lists),
// is no selection: nothing happens.
PasteOutcome PasteSelectedItem(const PasteContext& context, int selected, PasteForm form = PasteForm::kAsCopied);

// Pastes the whole current list with one keystroke: texts joined as
// "item\r\n" each, files as one file list, top item first. Texts go with
// their forms: one item with its own, several with one HTML of them all
// (see paste.cpp). Pictures cannot be joined: each goes with a keystroke of
// its own, top first, the next one only once the target has taken the one
// before (the run ends when it does not: kPictureNotTaken).
PasteOutcome PasteAll(const PasteContext& context);

// The same for the chosen items of the current list (positions, in the order
// given), such as the found ones; a position outside the list is left out.
PasteOutcome PasteItems(const PasteContext& context, std::span<const int> items);

}  // namespace stw
