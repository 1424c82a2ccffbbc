#pragma once
// The recovery journal's file: eight bytes of magic, a header record naming
// the collection and the file it started from, then one record per change.
// Every record is framed as
//   u32 length (of type and payload) | u8 type | payload | u32 CRC-32C of all before it
// and every number is little-endian, every string a u32 length and its bytes.
// A record names items and lists by identity (machine and counter), so that
// journals written on several computers can be merged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/change_recorder.h"

namespace stw {

// What a journal started from: the collection file as it was then (all
// zero for an "Untitled" collection or a file that did not exist).
struct BaseFile {
  std::uint64_t size = 0;
  std::uint64_t mtime = 0;  // the system's own file time
  std::uint32_t crc = 0;    // CRC-32C of the whole file
  bool operator==(const BaseFile&) const = default;
};

struct JournalHeader {
  std::uint32_t version = 1;
  std::uint64_t machine = 0;
  // When the journal began, in milliseconds since 1970 (UTC).
  std::uint64_t started = 0;
  // The collection's path; empty for an "Untitled" collection.
  std::string collection;
  BaseFile base;
  bool operator==(const JournalHeader&) const = default;
};

inline constexpr std::uint32_t kJournalVersion = 1;
inline constexpr std::string_view kJournalMagic{"STWJRNL\x1a", 8};

// The magic and the header record: what a new journal file starts with.
std::string EncodeJournalStart(const JournalHeader& header);
// Appends one change's record to `out`.
void AppendJournalRecord(std::string& out, const RecordedChange& change);

struct JournalContents {
  enum class Status {
    kOk,               // the header was read; `changes` holds every whole record
    kNotAJournal,      // empty, too short, wrong magic or a damaged header
    kNewerVersion,     // written by a later version of the program
    kOtherCollection,  // a journal of another collection than the one asked for
  };
  Status status = Status::kNotAJournal;
  JournalHeader header;
  // The whole records in order; their texts point into the bytes read.
  std::vector<RecordedChange> changes;
  // Where the last whole record ends: the file is cut back to this before
  // more records are appended.
  std::size_t whole_bytes = 0;
  // Records after the damage that could not be used: each framed piece
  // counts once; a tail of zero bytes (space the system gave the file but
  // never wrote) counts as none.
  std::size_t unread = 0;
  // Reading stopped at something more bytes cannot mend: a wrong magic, or a
  // whole record (its length fits) that fails its checksum or cannot be
  // decoded. False when the bytes merely end inside a record, as a file
  // still being written or copied does.
  bool damaged = false;
};

// Reads a journal's bytes: every record up to the first one that is torn,
// fails its checksum or cannot be decoded.
JournalContents ReadJournal(std::string_view bytes);
// The same, for the collection at `collection` ("" for "Untitled"): a
// journal naming another collection gives kOtherCollection and no changes.
// Paths compare as Windows compares them, ASCII letters in either case.
JournalContents ReadJournalOf(std::string_view bytes, std::string_view collection);
// The records of bytes that start where a record starts (at an earlier
// read's `whole_bytes`): `status` is kOk, `header` is left empty and
// `whole_bytes` counts from the start of `bytes`.
JournalContents ReadJournalRecords(std::string_view bytes);

}  // namespace stw
