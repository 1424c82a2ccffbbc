// Damaged journals: each gives back exactly the whole records before the
// damage and says how many records after it could not be read.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "store/journal_format.h"

namespace stw {
namespace {

constexpr std::string_view kCollection = "C:\\clips\\damaged.swk";

struct Journal {
  std::string bytes;
  // Offsets into bytes. Record i runs from starts[i] up to the next start, the last one up to the
  // end of bytes; the tests aim their damage by these.
  std::vector<std::size_t> starts;  // where each record starts
};

const std::vector<std::string> kTexts = {"first copy", "second copy", "third copy"};

Journal ThreeCaptures() {
  JournalHeader header;
  header.collection = std::string(kCollection);
  Journal journal{EncodeJournalStart(header), {}};
  for (const std::string& text : kTexts) {
    RecordedChange capture(RecordedChange::Kind::kInserted);
    // The number of starts noted so far, plus one, so the three captures get stamps 1, 2 and 3,
    // and the same numbers in their item ids.
    capture.stamp = journal.starts.size() + 1;
    capture.list = {0, 0};
    capture.item = {7, journal.starts.size() + 1};
    capture.text = text;
    // Noted before the record is appended, while the size is still the offset at which it will
    // begin.
    journal.starts.push_back(journal.bytes.size());
    AppendJournalRecord(journal.bytes, capture);
  }
  return journal;
}

struct Damage {
  std::string name;
  std::string bytes;
  // The whole records read back, where they end, and the pieces after them.
  std::size_t recovered;
  // For a readable journal this is the offset just after the last whole record, not the size of
  // the file: with the second record damaged it is starts[1], though the third is intact.
  std::size_t whole_bytes;
  std::size_t unread;
  JournalContents::Status status = JournalContents::Status::kOk;
  std::string asked_for = std::string(kCollection);
};

std::vector<Damage> DamagedJournals() {
  using Status = JournalContents::Status;
  const Journal whole = ThreeCaptures();
  const std::size_t size = whole.bytes.size();
  const std::size_t last = whole.starts[2];
  std::vector<Damage> table;
  table.push_back({"intact", whole.bytes, 3, size, 0});
  // Every cut through the last record leaves two whole ones. The cut at its very start is a clean
  // end with nothing unread; any later one leaves a piece that counts as one.
  for (std::size_t cut = last; cut < size; ++cut) {
    table.push_back({"cut at byte " + std::to_string(cut - last) + " of the last record", whole.bytes.substr(0, cut), 2,
                     last, cut == last ? 0u : 1u});
  }
  // Zeros after the last whole record count as unused room, not as a lost record, so unread stays
  // 0 here and in the next case.
  table.push_back({"a zero-filled tail", whole.bytes + std::string(4096, '\0'), 3, size, 0});
  table.push_back({"the last record zeroed", whole.bytes.substr(0, last) + std::string(size - last, '\0'), 2, last, 0});
  std::string garbage;
  std::mt19937 random(18);
  // Setting the low bit keeps every byte from being zero, so no part of the tail looks like zero
  // fill. The fixed seed gives the same garbage on each run.
  for (int i = 0; i < 777; ++i) garbage.push_back(static_cast<char>(random() | 1));
  table.push_back({"a garbage tail", whole.bytes + garbage, 3, size, 1});
  std::string bad_middle = whole.bytes;
  bad_middle[whole.starts[1] + 20] ^= 0x40;
  // The damaged record still tells where it ends, so the third is found and counted too: 2 unread.
  // It is not given back, though, as reading stops at the first damage.
  table.push_back({"a bad checksum in the middle", bad_middle, 1, whole.starts[1], 2});
  std::string bad_length = whole.bytes;
  bad_length[whole.starts[1] + 3] = '\x7F';
  // With its end unknown, the second record hides where the third begins, so everything after the
  // first counts as a single piece.
  table.push_back({"a length past the end in the middle", bad_length, 1, whole.starts[1], 1});
  table.push_back({"an empty file", "", 0, 0, 0, Status::kNotAJournal});
  table.push_back({"only half the magic", whole.bytes.substr(0, 4), 0, 0, 0, Status::kNotAJournal});
  std::string damaged_header = whole.bytes;
  damaged_header[kJournalMagic.size() + 9] ^= 1;
  table.push_back({"a damaged header", damaged_header, 0, 0, 0, Status::kNotAJournal});
  // The records are whole, so whole_bytes reaches the end of the file, but none of the changes is
  // handed out for a collection that did not ask for them.
  table.push_back(
      {"a journal of another collection", whole.bytes, 0, size, 0, Status::kOtherCollection, "C:\\clips\\other.swk"});
  return table;
}

TEST(DamagedJournal, RecoversTheWholeRecordsBeforeTheDamageAndCountsTheRest) {
  for (const Damage& damage : DamagedJournals()) {
    SCOPED_TRACE(damage.name);
    const JournalContents read = ReadJournalOf(damage.bytes, damage.asked_for);
    EXPECT_EQ(read.status, damage.status);
    std::vector<std::string> texts;
    for (const RecordedChange& change : read.changes) texts.emplace_back(change.text);
    EXPECT_EQ(texts,
              std::vector<std::string>(kTexts.begin(), kTexts.begin() + static_cast<std::ptrdiff_t>(damage.recovered)));
    // For bytes that are no journal only the status and the absence of changes are checked.
    if (damage.status != JournalContents::Status::kNotAJournal) {
      EXPECT_EQ(read.whole_bytes, damage.whole_bytes);
      EXPECT_EQ(read.unread, damage.unread);
    }
  }
}

TEST(DamagedJournal, ASaveMarkCutOrDamagedStopsTheReadingAsAnyRecordDoes) {
  Journal marked = ThreeCaptures();
  const std::size_t mark = marked.bytes.size();
  AppendJournalSaveMark(marked.bytes, {std::string(kCollection), 4096, 0xC0FFEE});
  const std::size_t size = marked.bytes.size();
  for (std::size_t cut = mark; cut < size; ++cut) {
    const JournalContents read = ReadJournal(std::string_view(marked.bytes).substr(0, cut));
    ASSERT_EQ(read.changes.size(), 3u) << "cut at byte " << cut - mark << " of the mark";
    ASSERT_TRUE(read.saves.empty()) << "cut at byte " << cut - mark << " of the mark";
    ASSERT_EQ(read.whole_bytes, mark);
    ASSERT_EQ(read.unread, cut == mark ? 0u : 1u);
  }
  // Flips one bit in each byte of the mark in turn, its first and last included. Being the last
  // record, the mark leaves exactly one unread piece wherever it is hit.
  for (std::size_t at = mark; at < size; ++at) {
    std::string bytes = marked.bytes;
    bytes[at] ^= 0x10;
    const JournalContents read = ReadJournal(bytes);
    ASSERT_EQ(read.changes.size(), 3u) << "byte " << at - mark << " of the mark";
    ASSERT_TRUE(read.saves.empty()) << "byte " << at - mark << " of the mark";
    ASSERT_EQ(read.unread, 1u) << "byte " << at - mark << " of the mark";
  }
  // A mark before the damage is kept with the changes before it.
  std::string bad_last = marked.bytes;
  AppendJournalRecord(bad_last, RecordedChange(RecordedChange::Kind::kAllCleared));
  bad_last[size + 4] ^= 0x01;
  const JournalContents read = ReadJournal(bad_last);
  EXPECT_EQ(read.changes.size(), 3u);
  ASSERT_EQ(read.saves.size(), 1u);
  // The mark's place among the changes is kept as a count: all three captures were recorded before
  // it.
  EXPECT_EQ(read.saves[0].changes_before, 3u);
  EXPECT_EQ(read.whole_bytes, size);
  EXPECT_EQ(read.unread, 1u);
}

TEST(DamagedJournal, EveryByteFlippedAnywhereKeepsTheRecordsBeforeIt) {
  const Journal whole = ThreeCaptures();
  // Starts at the first record, since damage to the header can make the whole file no journal.
  for (std::size_t at = whole.starts[0]; at < whole.bytes.size(); ++at) {
    std::string bytes = whole.bytes;
    bytes[at] ^= 0x01;
    const JournalContents read = ReadJournal(bytes);
    // Becomes the index of the record holding the flipped byte, which is also the number of whole
    // records before it: a flip 5 bytes into the second record gives 1.
    std::size_t before = 0;
    while (before < whole.starts.size() - 1 && whole.starts[before + 1] <= at) ++before;
    ASSERT_EQ(read.changes.size(), before) << "byte " << at;
    // Only a lower bound, as the count depends on the byte hit: a flip in a length can hide the
    // records after it, while one elsewhere leaves them to be counted.
    ASSERT_GE(read.unread, 1u) << "byte " << at;
  }
}

}  // namespace
}  // namespace stw
