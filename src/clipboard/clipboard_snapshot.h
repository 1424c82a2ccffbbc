#pragma once
// What one clipboard-change notice found on the clipboard, read at once by
// the watcher thread, and the capture's reader over it: the clip window files
// snapshots whenever it gets to them, and each is still the change it was.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clipboard/capture.h"
#include "clipboard/picture_forms.h"
#include "store/item_formats.h"

namespace stw {

struct ClipboardSnapshot {
  // The clipboard's sequence number while the read held it open; when it
  // could not be opened, the number at the notice. 0: the system does not tell.
  std::uint32_t sequence = 0;
  // False when another program held the clipboard open: what it offered is
  // known, its contents are not.
  bool read = false;
  bool has_text = false;
  // The text up to the first NUL, as UTF-8.
  std::optional<std::string> text;
  bool has_files = false;
  // Full paths (UTF-8), in their order on the clipboard.
  std::optional<std::vector<std::string>> files;
  // The text's forms (see text_forms.h), read with it; empty: none.
  ItemFormats formats;
  // A picture form is offered (see picture_forms.h); read, as PNG, only
  // from a copy without text and files.
  bool has_picture = false;
  std::optional<std::string> picture;
  // The picture was too large or could not be read as one: it is left out,
  // and trying again would find the same.
  bool picture_left_out = false;
  // Our own paste of a picture: nothing of it is read.
  bool written_by_us = false;
  // Of a private copy no data was read.
  CopyPrivacy privacy = CopyPrivacy::kShared;

  // Every format it offers was read (no other program stood in the way), or
  // it is private and nothing of it is to be read.
  bool complete() const {
    const bool picture_done = !has_picture || !TakesPicture(has_text, has_files) || picture || picture_left_out;
    return privacy == CopyPrivacy::kPrivate || written_by_us ||
           (read && (!has_text || text) && (!has_files || files) && picture_done);
  }
};

// The capture's clipboard over one snapshot. Each format's contents are
// handed over once: the capture moves them into the collection.
class SnapshotReader : public ClipboardReader {
 public:
  explicit SnapshotReader(ClipboardSnapshot snapshot) : snapshot_(std::move(snapshot)) {}

  bool HasText() override { return snapshot_.has_text; }
  std::optional<std::string> ReadText() override { return std::move(snapshot_.text); }
  ItemFormats ReadTextFormats() override { return std::move(snapshot_.formats); }
  bool HasFiles() override { return snapshot_.has_files; }
  std::optional<std::vector<std::string>> ReadFiles() override { return std::move(snapshot_.files); }
  bool HasPicture() override { return snapshot_.has_picture; }
  std::optional<std::string> ReadPicture() override { return std::move(snapshot_.picture); }
  bool WrittenByUs() override { return snapshot_.written_by_us; }
  std::uint32_t SequenceNumber() override { return snapshot_.sequence; }
  std::uint32_t SequenceNumberOfLastRead() override { return snapshot_.read ? snapshot_.sequence : 0; }
  CopyPrivacy Privacy() override { return snapshot_.privacy; }

 private:
  ClipboardSnapshot snapshot_;
};

}  // namespace stw
