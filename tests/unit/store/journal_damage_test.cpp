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
  std::vector<std::size_t> starts;  // where each record starts
};

Journal ThreeCaptures() {
  JournalHeader header;
  header.collection = std::string(kCollection);
  Journal journal{EncodeJournalStart(header), {}};
  for (const char* text : {"first copy", "second copy", "third copy"}) {
    RecordedChange capture(RecordedChange::Kind::kInserted);
    capture.stamp = journal.starts.size() + 1;
    capture.list = {0, 0};
    capture.item = {7, journal.starts.size() + 1};
    capture.text = text;
    journal.starts.push_back(journal.bytes.size());
    AppendJournalRecord(journal.bytes, capture);
  }
  return journal;
}

struct Damage {
  std::string name;
  std::string bytes;
  std::string asked_for;
  JournalContents::Status status;
  std::vector<std::string> recovered;
  std::size_t whole_bytes;
  std::size_t unread;
};

std::vector<Damage> DamagedJournals() {
  const Journal whole = ThreeCaptures();
  const std::size_t last = whole.starts[2];
  const std::string collection(kCollection);
  std::vector<Damage> table;
  table.push_back({"intact",
                   whole.bytes,
                   collection,
                   JournalContents::Status::kOk,
                   {"first copy", "second copy", "third copy"},
                   whole.bytes.size(),
                   0});
  for (std::size_t cut = last; cut < whole.bytes.size(); ++cut) {
    table.push_back({"cut at byte " + std::to_string(cut - last) + " of the last record",
                     whole.bytes.substr(0, cut),
                     collection,
                     JournalContents::Status::kOk,
                     {"first copy", "second copy"},
                     last,
                     cut == last ? 0u : 1u});
  }
  table.push_back({"a zero-filled tail",
                   whole.bytes + std::string(4096, '\0'),
                   collection,
                   JournalContents::Status::kOk,
                   {"first copy", "second copy", "third copy"},
                   whole.bytes.size(),
                   0});
  table.push_back({"the last record zeroed",
                   whole.bytes.substr(0, last) + std::string(whole.bytes.size() - last, '\0'),
                   collection,
                   JournalContents::Status::kOk,
                   {"first copy", "second copy"},
                   last,
                   0});
  std::string garbage;
  std::mt19937 random(18);
  for (int i = 0; i < 777; ++i) garbage.push_back(static_cast<char>(random() | 1));
  table.push_back({"a garbage tail",
                   whole.bytes + garbage,
                   collection,
                   JournalContents::Status::kOk,
                   {"first copy", "second copy", "third copy"},
                   whole.bytes.size(),
                   1});
  std::string bad_middle = whole.bytes;
  bad_middle[whole.starts[1] + 20] ^= 0x40;
  table.push_back({"a bad checksum in the middle",
                   bad_middle,
                   collection,
                   JournalContents::Status::kOk,
                   {"first copy"},
                   whole.starts[1],
                   2});
  std::string bad_length = whole.bytes;
  bad_length[whole.starts[1] + 3] = '\x7F';
  table.push_back({"a length past the end in the middle",
                   bad_length,
                   collection,
                   JournalContents::Status::kOk,
                   {"first copy"},
                   whole.starts[1],
                   1});
  table.push_back({"an empty file", "", collection, JournalContents::Status::kNotAJournal, {}, 0, 0});
  table.push_back(
      {"only half the magic", whole.bytes.substr(0, 4), collection, JournalContents::Status::kNotAJournal, {}, 0, 0});
  std::string damaged_header = whole.bytes;
  damaged_header[kJournalMagic.size() + 9] ^= 1;
  table.push_back({"a damaged header", damaged_header, collection, JournalContents::Status::kNotAJournal, {}, 0, 0});
  table.push_back({"a journal of another collection",
                   whole.bytes,
                   "C:\\clips\\other.swk",
                   JournalContents::Status::kOtherCollection,
                   {},
                   whole.bytes.size(),
                   0});
  return table;
}

TEST(DamagedJournal, RecoversTheWholeRecordsBeforeTheDamageAndCountsTheRest) {
  for (const Damage& damage : DamagedJournals()) {
    SCOPED_TRACE(damage.name);
    const JournalContents read = ReadJournalOf(damage.bytes, damage.asked_for);
    EXPECT_EQ(read.status, damage.status);
    std::vector<std::string> texts;
    for (const RecordedChange& change : read.changes) texts.emplace_back(change.text);
    EXPECT_EQ(texts, damage.recovered);
    if (damage.status != JournalContents::Status::kNotAJournal) {
      EXPECT_EQ(read.whole_bytes, damage.whole_bytes);
      EXPECT_EQ(read.unread, damage.unread);
    }
  }
}

TEST(DamagedJournal, EveryByteFlippedAnywhereKeepsTheRecordsBeforeIt) {
  const Journal whole = ThreeCaptures();
  for (std::size_t at = whole.starts[0]; at < whole.bytes.size(); ++at) {
    std::string bytes = whole.bytes;
    bytes[at] ^= 0x01;
    const JournalContents read = ReadJournal(bytes);
    std::size_t before = 0;
    while (before < whole.starts.size() - 1 && whole.starts[before + 1] <= at) ++before;
    ASSERT_EQ(read.changes.size(), before) << "byte " << at;
    ASSERT_GE(read.unread, 1u) << "byte " << at;
  }
}

}  // namespace
}  // namespace stw
