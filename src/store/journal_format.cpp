/*
 * Turns changes into framed, checksummed records and a journal's bytes back into changes. The two
 * directions mirror each other: AppendJournalRecord and DecodeChange must handle the same fields
 * in the same order for each kind, as must EncodeJournalStart and DecodeHeader. ReadJournal checks
 * the magic, decodes the header record and leaves the rest to ReadJournalRecords, which stops at
 * the first record it cannot use and counts what lies beyond. ReadJournalOf adds the check that
 * the journal belongs to the collection asked for.
 */
#include "store/journal_format.h"

#include <algorithm>
#include <optional>

#include "store/crc32c.h"
#include "store/record_coding.h"

namespace stw {
namespace {

constexpr std::uint8_t kHeaderType = 1;
// Length and checksum around each record's type and payload.
constexpr std::size_t kFrameBytes = 8;

// Frames what `fill` writes as one record of `type`.
template <class Fill>
void AppendFramed(std::string& out, std::uint8_t type, Fill fill) {
  // `out` may already hold records, so the frame's positions are counted from here.
  const std::size_t start = out.size();
  RecordEncoder encoder(out);
  // Holds the place of the length, which is known only after `fill` has run.
  encoder.U32(0);
  encoder.U8(type);
  fill(encoder);
  // Counts the type byte and payload but not the length field itself: a payload of 8 bytes gives
  // 9, and a whole frame of 17.
  const std::size_t length = out.size() - start - 4;
  for (int i = 0; i < 4; ++i) out[start + static_cast<std::size_t>(i)] = static_cast<char>(length >> (8 * i));
  // The checksum covers the length too, so this must come after the length is filled in.
  encoder.U32(Crc32c(std::string_view(out).substr(start)));
}

std::uint32_t ReadU32(std::string_view bytes) {
  std::uint32_t value = 0;
  // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and spoil the
  // higher bytes.
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  return value;
}

// One framed record at the start of `bytes`: its type and payload and its
// whole size; nothing when it is torn or fails its checksum. `framed` says
// whether at least its length fits in `bytes`.
struct Frame {
  std::uint8_t type = 0;
  std::string_view payload;
  std::size_t size = 0;
};

std::optional<Frame> ReadFrame(std::string_view bytes, bool& framed) {
  framed = false;
  if (bytes.size() < kFrameBytes + 1) return std::nullopt;
  const std::uint32_t length = ReadU32(bytes);
  // A zero length has no room for the type byte. Subtracting from the size, at least 9 here,
  // avoids the overflow that adding to a huge length could cause.
  if (length == 0 || length > bytes.size() - kFrameBytes) return std::nullopt;
  framed = true;
  const std::size_t size = std::size_t{length} + kFrameBytes;
  if (Crc32c(bytes.substr(0, 4 + length)) != ReadU32(bytes.substr(4 + length))) return std::nullopt;
  // For a length of 9 the type is at byte 4, the payload at 5 to 12 and the checksum at 13 to 16,
  // 17 bytes in all.
  return Frame{static_cast<std::uint8_t>(bytes[4]), bytes.substr(5, length - 1), size};
}

std::optional<RecordedChange> DecodeChange(const Frame& frame) {
  using Kind = RecordedChange::Kind;
  // The byte comes from the file, so its range is checked before it is cast to a Kind.
  if (frame.type < static_cast<std::uint8_t>(Kind::kInserted) || frame.type > static_cast<std::uint8_t>(Kind::kMoved)) {
    return std::nullopt;
  }
  RecordedChange change{static_cast<Kind>(frame.type)};
  RecordDecoder in(frame.payload);
  change.stamp = in.U64();
  switch (change.kind) {
    case Kind::kInserted:
    case Kind::kPlaced:
      change.list = in.Id();
      change.list_kind = in.U8();
      change.item = in.Id();
      change.at_end = in.U8() != 0;
      change.flags = in.U8();
      if (change.kind == Kind::kPlaced) change.key = in.Key();
      change.text = in.Text();
      // Formats follow only when the capture had any: a plain capture is
      // the record it has always been.
      if (!in.AtEnd()) {
        change.html = in.Text();
        change.rtf = in.Text();
      }
      break;
    case Kind::kRemoved:
      change.list = in.Id();
      change.item = in.Id();
      change.item_hint = in.U32();
      break;
    case Kind::kReplaced:
      change.list = in.Id();
      change.item = in.Id();
      change.item_hint = in.U32();
      change.text = in.Text();
      break;
    case Kind::kSwapped:
      change.list = in.Id();
      change.item = in.Id();
      change.item_hint = in.U32();
      change.other = in.Id();
      change.other_hint = in.U32();
      break;
    case Kind::kMoved:
      change.list = in.Id();
      change.item = in.Id();
      change.key = in.Key();
      change.other = in.Id();
      change.other_key = in.Key();
      break;
    case Kind::kCleared:
      change.list = in.Id();
      break;
    case Kind::kAllCleared:
      break;
    case Kind::kListAdded:
      change.list = in.Id();
      change.list_kind = in.U8();
      change.text = in.Text();
      break;
    case Kind::kListRenamed:
      change.list = in.Id();
      change.text = in.Text();
      break;
  }
  // The payload must be used up exactly: bytes left over mean a record this code does not fully
  // understand, and it is refused rather than half applied.
  if (!in.ok() || !in.AtEnd()) return std::nullopt;
  return change;
}

std::optional<JournalHeader> DecodeHeader(const Frame& frame) {
  if (frame.type != kHeaderType) return std::nullopt;
  RecordDecoder in(frame.payload);
  JournalHeader header;
  header.version = in.U32();
  header.machine = in.U64();
  header.started = in.U64();
  header.collection = std::string(in.Text());
  header.base.size = in.U64();
  header.base.mtime = in.U64();
  header.base.crc = in.U32();
  // A later version may add fields at the end of its header.
  if (!in.ok()) return std::nullopt;
  return header;
}

// Counts from the record that stopped the reading, including whole records after it. A damaged
// 17-byte record, a whole one and then zeros give 2.
std::size_t CountUnread(std::string_view rest) {
  std::size_t unread = 0;
  while (!rest.empty() && std::ranges::any_of(rest, [](char c) { return c != 0; })) {
    ++unread;
    bool framed = false;
    const std::optional<Frame> frame = ReadFrame(rest, framed);
    // Without a usable length the next record cannot be found, so all that remains counts as one
    // piece.
    if (!framed) break;
    // A damaged record whose length still fits is stepped over by it.
    rest.remove_prefix(frame ? frame->size : std::size_t{ReadU32(rest)} + kFrameBytes);
  }
  return unread;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SamePath(std::string_view a, std::string_view b) {
  // Only letter case is forgiven; another kind of slash or a relative spelling of the same path
  // does not match.
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::string EncodeJournalStart(const JournalHeader& header) {
  std::string out(kJournalMagic);
  AppendFramed(out, kHeaderType, [&](RecordEncoder& e) {
    e.U32(header.version);
    e.U64(header.machine);
    e.U64(header.started);
    e.Text(header.collection);
    e.U64(header.base.size);
    e.U64(header.base.mtime);
    e.U32(header.base.crc);
  });
  return out;
}

void AppendJournalRecord(std::string& out, const RecordedChange& change) {
  using Kind = RecordedChange::Kind;
  // The Kind value itself is the type byte in the file, so renumbering the enum would change what
  // existing journals mean.
  AppendFramed(out, static_cast<std::uint8_t>(change.kind), [&](RecordEncoder& e) {
    e.U64(change.stamp);
    switch (change.kind) {
      case Kind::kInserted:
      case Kind::kPlaced:
        e.Id(change.list);
        e.U8(change.list_kind);
        e.Id(change.item);
        e.U8(change.at_end ? 1 : 0);
        e.U8(change.flags);
        if (change.kind == Kind::kPlaced) e.Key(change.key);
        e.Text(change.text);
        // When either form is present both are written, the missing one as an empty string,
        // because the reader takes them as a pair.
        if (!change.html.empty() || !change.rtf.empty()) {
          e.Text(change.html);
          e.Text(change.rtf);
        }
        break;
      case Kind::kRemoved:
        e.Id(change.list);
        e.Id(change.item);
        e.U32(change.item_hint);
        break;
      case Kind::kReplaced:
        e.Id(change.list);
        e.Id(change.item);
        e.U32(change.item_hint);
        e.Text(change.text);
        break;
      case Kind::kSwapped:
        e.Id(change.list);
        e.Id(change.item);
        e.U32(change.item_hint);
        e.Id(change.other);
        e.U32(change.other_hint);
        break;
      case Kind::kMoved:
        e.Id(change.list);
        e.Id(change.item);
        e.Key(change.key);
        e.Id(change.other);
        e.Key(change.other_key);
        break;
      case Kind::kCleared:
        e.Id(change.list);
        break;
      case Kind::kAllCleared:
        break;
      case Kind::kListAdded:
        e.Id(change.list);
        e.U8(change.list_kind);
        e.Text(change.text);
        break;
      case Kind::kListRenamed:
        e.Id(change.list);
        e.Text(change.text);
        break;
    }
  });
}

JournalContents ReadJournal(std::string_view bytes) {
  JournalContents contents;
  // Compares only as many bytes as there are, so a file cut off inside the magic counts as
  // incomplete, not damaged.
  const std::string_view magic = bytes.substr(0, kJournalMagic.size());
  if (magic != kJournalMagic.substr(0, magic.size())) {
    contents.damaged = true;
    return contents;
  }
  if (magic.size() < kJournalMagic.size()) return contents;
  const std::string_view rest = bytes.substr(kJournalMagic.size());
  bool framed = false;
  const std::optional<Frame> first = ReadFrame(rest, framed);
  const std::optional<JournalHeader> header = first ? DecodeHeader(*first) : std::nullopt;
  if (!header) {
    // If the length fitted, the record is all there and still no usable header; otherwise the file
    // may simply end too early.
    contents.damaged = framed;
    return contents;
  }
  const std::size_t start = kJournalMagic.size() + first->size;
  // The records are not decoded, and whole_bytes stays 0, so it says nothing about where this
  // journal's records end.
  if (header->version > kJournalVersion) {
    contents.header = *header;
    contents.status = JournalContents::Status::kNewerVersion;
    return contents;
  }
  // This replaces all of `contents`, so the header is set afterwards, and whole_bytes is moved on
  // by the magic and header to count from the start of the file.
  contents = ReadJournalRecords(bytes.substr(start));
  contents.header = *header;
  contents.whole_bytes += start;
  return contents;
}

JournalContents ReadJournalRecords(std::string_view bytes) {
  JournalContents contents;
  contents.status = JournalContents::Status::kOk;
  std::string_view rest = bytes;
  bool framed = false;
  while (!rest.empty()) {
    const std::optional<Frame> frame = ReadFrame(rest, framed);
    const std::optional<RecordedChange> change = frame ? DecodeChange(*frame) : std::nullopt;
    if (!change) {
      // Also true when the checksum held but the change could not be decoded. A tail of zeros
      // reads as length 0, which is not framed and so not damage.
      contents.damaged = framed;
      break;
    }
    contents.changes.push_back(*change);
    rest.remove_prefix(frame->size);
  }
  // `rest` still starts at the record that failed. Two 17-byte records and 6 bytes of a third give
  // whole_bytes 34, unread 1 and damaged false.
  contents.whole_bytes = bytes.size() - rest.size();
  contents.unread = CountUnread(rest);
  return contents;
}

JournalContents ReadJournalOf(std::string_view bytes, std::string_view collection) {
  JournalContents contents = ReadJournal(bytes);
  // Other statuses pass through unchanged, since only kOk promises a header and records to judge.
  if (contents.status == JournalContents::Status::kOk && !SamePath(contents.header.collection, collection)) {
    contents.status = JournalContents::Status::kOtherCollection;
    // Just the changes are dropped; the header stays, so the caller can still see which collection
    // the journal names.
    contents.changes.clear();
  }
  return contents;
}

}  // namespace stw
