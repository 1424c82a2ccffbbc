/*
 * Checks the journal's byte format from both sides: changes are encoded into a string with
 * EncodeJournalStart and AppendJournalRecord, read back, and compared. The checksum comes first,
 * because a later test uses Crc32c to forge a record. EveryKindOfChange supplies the samples for
 * the full round trip and for the test that resumes reading at a cut. The other tests pin record
 * sizes and how status, damaged, unread and whole_bytes together describe where and why reading
 * stopped.
 */
#include "store/journal_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/crc32c.h"
#include "store/stw_doc.h"

namespace stw {
namespace {

// The checksum bit by bit, as its definition says.
std::uint32_t BitwiseCrc32c(std::string_view bytes) {
  // Starting from all ones makes leading zero bytes count; from 0 they would leave the register at
  // 0 however many there were.
  std::uint32_t crc = 0xFFFFFFFF;
  // The bytes must be unsigned: a plain char from 0x80 up could be sign-extended and flip the
  // upper 24 bits in the XOR below.
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // Bits are taken lowest first, so the register shifts right and the polynomial is written in
    // reflected bit order.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? 0x82F63B78 : 0);
  }
  // Empty input skips the loop and gives ~0xFFFFFFFF, which is 0, the value expected of Crc32c("")
  // as well.
  return ~crc;
}

TEST(Crc32c, GivesThePublishedCheckValues) {
  EXPECT_EQ(Crc32c("123456789"), 0xE3069283u);
  EXPECT_EQ(Crc32c(std::string(32, '\0')), 0x8A9136AAu);
  EXPECT_EQ(Crc32c(std::string(32, '\xFF')), 0x62A8AB43u);
  EXPECT_EQ(Crc32c(""), 0u);
}

TEST(Crc32c, AgreesWithTheBitwiseDefinitionAtEveryLengthAndOffset) {
  std::string bytes;
  // The step 37 is odd, so the 80 bytes (11, 48, 85, ...) all differ modulo 256, and a byte taken
  // from the wrong place changes the result.
  for (int i = 0; i < 80; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
  // Eight offsets cover every start relative to an 8-byte boundary. Sizes run from 0 to the end of
  // the buffer: 80 at offset 0, 73 at offset 7.
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (std::size_t size = 0; offset + size <= bytes.size(); ++size) {
      const std::string_view piece = std::string_view(bytes).substr(offset, size);
      ASSERT_EQ(Crc32c(piece), BitwiseCrc32c(piece)) << "offset " << offset << " size " << size;
    }
  }
}

TEST(Crc32c, ContinuesAcrossPieces) {
  const std::string text = "a journal record, checked in two pieces";
  // The second argument is the finished checksum of the bytes before, so no separate open state
  // has to be kept between pieces.
  EXPECT_EQ(Crc32c(text.substr(13), Crc32c(text.substr(0, 13))), Crc32c(text));
}

TEST(JournalHeader, ReadsBackWhatWasWritten) {
  // The default header, an ordinary one, and one with every number but the version at its maximum
  // and a UTF-8 path, so a narrowed field or altered path byte would show.
  const std::vector<JournalHeader> headers = {
      {},
      {kJournalVersion,
       0x0123456789ABCDEF,
       1765700000000,
       "C:\\Users\\Ann\\clips.swk",
       {46, 134000000000000000, 0xDEADBEEF}},
      {kJournalVersion, ~0ull, ~0ull, "D:\\\xC3\xA9t\xC3\xA9\\Sammlung \xE2\x82\xAC.swk", {~0ull, ~0ull, ~0u}},
  };
  for (const JournalHeader& header : headers) {
    const JournalContents read = ReadJournal(EncodeJournalStart(header));
    EXPECT_EQ(read.status, JournalContents::Status::kOk);
    EXPECT_EQ(read.header, header);
    EXPECT_TRUE(read.changes.empty());
    // A start without records counts as wholly read, so whole_bytes is already the offset where
    // the first record would go.
    EXPECT_EQ(read.whole_bytes, EncodeJournalStart(header).size());
    EXPECT_EQ(read.unread, 0u);
  }
}

// The stamp's eight bytes all differ, so a lost or swapped byte cannot read back equal.
RecordedChange Change(RecordedChange::Kind kind) {
  RecordedChange change(kind);
  change.stamp = 0x1122334455667788;
  return change;
}

// The samples build on each other: insert is altered and pushed again, so each later copy keeps
// whatever was set before. Reordering the steps changes what is covered.
std::vector<RecordedChange> EveryKindOfChange() {
  using Kind = RecordedChange::Kind;
  std::vector<RecordedChange> changes;
  RecordedChange insert = Change(Kind::kInserted);
  insert.list = {0, 1};
  insert.list_kind = 1;
  insert.item = {77, 1234567};
  insert.text = "C:\\a file.txt";
  changes.push_back(insert);
  // at_end and flags stay set from here on, also in the kPlaced samples copied from insert further
  // down.
  insert.at_end = true;
  insert.flags = kItemNotForCloud;
  // The explicit length of 8 is needed; built from the bare literal, the text would end at the NUL
  // after "with".
  insert.text = std::string_view("with\0nul", 8);
  changes.push_back(insert);
  insert.text = "";
  changes.push_back(insert);
  insert.list_kind = kPictureList;
  insert.text = std::string_view("\x89PNG\r\n\x1a\n\0", 9);
  changes.push_back(insert);
  insert.list_kind = kTextList;
  insert.text = "formatted";
  insert.html = std::string_view("<b>\0</b>", 8);
  insert.rtf = "{\\rtf1}";
  changes.push_back(insert);
  // One format without the other, first only rtf and then only html, so the reader has to keep
  // track of which one is empty.
  insert.html = "";
  changes.push_back(insert);
  insert.html = "<i>";
  insert.rtf = "";
  changes.push_back(insert);
  RecordedChange remove = Change(Kind::kRemoved);
  remove.list = {5, 6};
  remove.item = {0, 99};
  remove.item_hint = 41;
  changes.push_back(remove);
  RecordedChange replace = Change(Kind::kReplaced);
  replace.list = {0, 0};
  replace.item = {3, 4};
  // The hint must come back unchanged even with all 32 bits set; reading does not weigh whether it
  // is plausible.
  replace.item_hint = 0xFFFFFFFF;
  replace.text = "new text \xE2\x9C\x93";
  changes.push_back(replace);
  RecordedChange swap = Change(Kind::kSwapped);
  swap.list = {0, 2};
  swap.item = {1, 2};
  swap.item_hint = 3;
  swap.other = {4, 5};
  swap.other_hint = 6;
  changes.push_back(swap);
  RecordedChange clear = Change(Kind::kCleared);
  clear.list = {9, 9};
  changes.push_back(clear);
  changes.push_back(Change(Kind::kAllCleared));
  RecordedChange added = Change(Kind::kListAdded);
  added.list = {12, 13};
  added.list_kind = 0;
  added.text = "New List";
  changes.push_back(added);
  added.list_kind = kPictureList;
  changes.push_back(added);
  RecordedChange renamed = Change(Kind::kListRenamed);
  renamed.list = {0, 1};
  renamed.text = "";
  changes.push_back(renamed);
  // At this point insert holds the text "formatted", the html "<i>", an empty rtf, and the flags
  // set earlier.
  RecordedChange placed = insert;
  placed.kind = Kind::kPlaced;
  placed.key = {0xFEDCBA9876543210, 8, 9};
  changes.push_back(placed);
  // The barest form of the same kind: no text, no formats and a default key, while the list and
  // item identities stay.
  placed.html = "";
  placed.text = "";
  placed.key = {};
  changes.push_back(placed);
  RecordedChange moved = Change(Kind::kMoved);
  moved.list = {0, 2};
  moved.item = {1, 2};
  moved.key = {10, 1, 2};
  moved.other = {4, 5};
  moved.other_key = {~0ull, ~0ull, ~0ull};
  changes.push_back(moved);
  return changes;
}

TEST(JournalRecords, EveryKindOfChangeReadsBackAsWritten) {
  std::string bytes = EncodeJournalStart({});
  const std::vector<RecordedChange> changes = EveryKindOfChange();
  for (const RecordedChange& change : changes) AppendJournalRecord(bytes, change);
  const JournalContents read = ReadJournal(bytes);
  ASSERT_EQ(read.status, JournalContents::Status::kOk);
  EXPECT_EQ(read.changes, changes);
  EXPECT_EQ(read.whole_bytes, bytes.size());
  EXPECT_EQ(read.unread, 0u);
}

// A capture costs 56 bytes besides its text: 52 before it and 4 for the checksum, so 1056 here. A
// field added to the layout changes the sum and fails this test.
TEST(JournalRecords, ACaptureAddsItsTextAndAFixedFramePlusItsIdentities) {
  RecordedChange capture(RecordedChange::Kind::kInserted);
  const std::string text(1000, 'x');
  capture.text = text;
  // No journal start is written, so the size is that of the record alone.
  std::string bytes;
  AppendJournalRecord(bytes, capture);
  // length, type, stamp, list id, list kind, item id, place, flags, text length, text, checksum
  EXPECT_EQ(bytes.size(), 4 + 1 + 8 + 16 + 1 + 16 + 1 + 1 + 4 + 1000 + 4u);
}

// A capture without formats is the record it was before formats were kept,
// so journals written then replay as they are.
TEST(JournalRecords, FormatsFollowTheTextOnlyWhenThereAreAny) {
  RecordedChange capture(RecordedChange::Kind::kInserted);
  capture.text = "plain";
  std::string plain;
  AppendJournalRecord(plain, capture);
  capture.html = "<p>";
  std::string formatted;
  AppendJournalRecord(formatted, capture);
  // The extra bytes are two 4-byte lengths and the 3 bytes of "<p>": once one format is present,
  // the empty one still writes its length. The comparison below drops 4 bytes at each end, the
  // length and the checksum, because both depend on what follows the text.
  EXPECT_EQ(formatted.size(), plain.size() + 4 + 3 + 4);
  // Length, type and everything up to the text are the same but for the length.
  EXPECT_EQ(formatted.substr(4, plain.size() - 8), plain.substr(4, plain.size() - 8));
}

TEST(JournalRecords, ALaterVersionIsRecognisedAndNotRead) {
  JournalHeader header;
  header.version = kJournalVersion + 1;
  std::string bytes = EncodeJournalStart(header);
  // A record follows the start, so the empty changes below prove that it was left alone and not
  // merely absent.
  AppendJournalRecord(bytes, Change(RecordedChange::Kind::kAllCleared));
  const JournalContents read = ReadJournal(bytes);
  EXPECT_EQ(read.status, JournalContents::Status::kNewerVersion);
  EXPECT_TRUE(read.changes.empty());
}

TEST(JournalRecords, AnUnknownRecordTypeStopsTheReadingThere) {
  std::string bytes = EncodeJournalStart({});
  AppendJournalRecord(bytes, Change(RecordedChange::Kind::kAllCleared));
  const std::size_t whole = bytes.size();
  std::string unknown;
  AppendJournalRecord(unknown, Change(RecordedChange::Kind::kAllCleared));
  // The type stands at offset 4, right behind the 4-byte length.
  unknown[4] = 42;  // a type this version does not know, checksum made to fit
  // The checksum covers all bytes before its own four, the length included. Left as it was, it
  // would fail first and the type would never be the reason to stop.
  const std::uint32_t crc = Crc32c(std::string_view(unknown).substr(0, unknown.size() - 4));
  for (int i = 0; i < 4; ++i)
    unknown[unknown.size() - 4 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
  bytes += unknown;
  const JournalContents read = ReadJournal(bytes);
  EXPECT_EQ(read.changes.size(), 1u);
  // whole_bytes stays at the end of the last understood record, and unread counts the intact one
  // behind it.
  EXPECT_EQ(read.whole_bytes, whole);
  EXPECT_EQ(read.unread, 1u);
}

// What a reader of a folder that a sync service fills needs to know: whether
// waiting for more bytes can help.
TEST(JournalRecords, OnlyWhatMoreBytesCannotMendCountsAsDamage) {
  std::string whole = EncodeJournalStart({});
  const std::size_t header_end = whole.size();
  AppendJournalRecord(whole, Change(RecordedChange::Kind::kAllCleared));
  const std::size_t first_end = whole.size();
  AppendJournalRecord(whole, Change(RecordedChange::Kind::kCleared));
  std::string bad_checksum = whole;
  // Offset 6 lies in the second record's stamp, behind 4 bytes of length and 1 of type. The length
  // stays valid, so the record is complete and only its checksum fails.
  bad_checksum[first_end + 6] ^= 1;
  std::string bad_magic = whole;
  bad_magic[2] = 'x';
  std::string zero_tail = whole;
  zero_tail.append(64, '\0');
  struct Case {
    const char* what;
    std::string bytes;
    JournalContents::Status status;
    std::size_t changes;
    bool damaged;
  };
  // The status alone does not tell a short file from a foreign one: both give kNotAJournal, but
  // only the wrong magic is damage, since no further bytes can put it right. Likewise a cut record
  // and a bad checksum both end the reading after one change and differ only in damaged.
  const std::vector<Case> table = {
      {"an empty file", "", JournalContents::Status::kNotAJournal, 0, false},
      {"part of the magic", whole.substr(0, 5), JournalContents::Status::kNotAJournal, 0, false},
      {"the magic and part of the header", whole.substr(0, header_end - 3), JournalContents::Status::kNotAJournal, 0,
       false},
      {"another magic", bad_magic, JournalContents::Status::kNotAJournal, 0, true},
      {"cut inside a record", whole.substr(0, whole.size() - 2), JournalContents::Status::kOk, 1, false},
      {"space never written", zero_tail, JournalContents::Status::kOk, 2, false},
      {"a record failing its checksum", bad_checksum, JournalContents::Status::kOk, 1, true},
  };
  for (const Case& c : table) {
    const JournalContents read = ReadJournal(c.bytes);
    EXPECT_EQ(read.status, c.status) << c.what;
    EXPECT_EQ(read.changes.size(), c.changes) << c.what;
    EXPECT_EQ(read.damaged, c.damaged) << c.what;
  }
}

TEST(JournalRecords, ReadingOnFromAnEarlierEndGivesTheRestOnce) {
  std::string bytes = EncodeJournalStart({});
  const std::vector<RecordedChange> changes = EveryKindOfChange();
  for (const RecordedChange& change : changes) AppendJournalRecord(bytes, change);
  // Every length is tried, so cuts fall inside each field of each record. Those that leave the
  // start incomplete do not give kOk and are passed over.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    const JournalContents first = ReadJournal(std::string_view(bytes).substr(0, cut));
    if (first.status != JournalContents::Status::kOk) continue;
    // Reading resumes at whole_bytes, not at the cut, so a record torn by the cut is read again in
    // full. The rest has no journal start, hence the other function.
    const JournalContents rest = ReadJournalRecords(std::string_view(bytes).substr(first.whole_bytes));
    ASSERT_EQ(rest.status, JournalContents::Status::kOk);
    std::vector<RecordedChange> both = first.changes;
    both.insert(both.end(), rest.changes.begin(), rest.changes.end());
    ASSERT_EQ(both, changes) << "cut at " << cut;
    // The second whole_bytes counts from where the second reading began, so the two add up to the
    // total.
    EXPECT_EQ(first.whole_bytes + rest.whole_bytes, bytes.size());
  }
}

TEST(JournalOf, TellsAJournalOfAnotherCollectionFromItsOwn) {
  struct Case {
    std::string written_for;
    std::string asked_for;
    bool same;
  };
  // Case is ignored for ASCII letters but not for the accented pair, whose UTF-8 bytes are C3 A9
  // and C3 89. An empty name matches only an empty one.
  const std::vector<Case> cases = {
      {"C:\\clips\\a.swk", "C:\\clips\\a.swk", true},
      {"C:\\clips\\a.swk", "c:\\CLIPS\\A.SWK", true},
      {"", "", true},
      {"C:\\clips\\a.swk", "C:\\clips\\b.swk", false},
      {"C:\\clips\\a.swk", "", false},
      {"", "C:\\clips\\a.swk", false},
      {"C:\\clips\\\xC3\xA9.swk", "C:\\clips\\\xC3\x89.swk", false},
  };
  for (const Case& c : cases) {
    JournalHeader header;
    header.collection = c.written_for;
    std::string bytes = EncodeJournalStart(header);
    AppendJournalRecord(bytes, Change(RecordedChange::Kind::kAllCleared));
    const JournalContents read = ReadJournalOf(bytes, c.asked_for);
    EXPECT_EQ(read.status, c.same ? JournalContents::Status::kOk : JournalContents::Status::kOtherCollection)
        << c.written_for << " / " << c.asked_for;
    EXPECT_EQ(read.changes.size(), c.same ? 1u : 0u);
  }
}

}  // namespace
}  // namespace stw
