/*
 * Feeds journal bytes, built in memory, to a ShareFeed that merges them into a SharedState, and
 * checks what the feed counts, refuses and remembers. The feed keeps a read position per file
 * name; a call passes that position, or 0 to start over, with the bytes from there on. The merged
 * state outlives the feed and shows the outcome through ItemCount and Describe. Between them the
 * tests cover cut files, copies, replaced files, damage and wrong offsets.
 */
#include "share/share_feed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/invalid_argument.h"
#include "share/share_index.h"
#include "share/share_names.h"
#include "share_test_support.h"

namespace stw {
namespace {

using namespace stw::testing;

// Machine numbers as journals carry them; 0xA gives the file name ending in 000000000000000a and
// the list name "List 10", since the name is written in decimal.
constexpr std::uint64_t kAnn = 0xA;
constexpr std::uint64_t kBen = 0xB;
const ShareIndex kIndex{kShareIndexVersion, kAnn, 1000, "Clips"};

// A journal of `machine` with a list and `items` captures in it.
std::string Journal(std::uint64_t machine, int items, const ShareIndex& index = kIndex) {
  // The bytes depend on the arguments alone, so two journals of one machine and index agree in
  // their first records. The copy and replacement tests rely on that to have records the feed has
  // already seen.
  std::string bytes = ShareJournalStart(index, machine, 1);
  const ItemId list{machine, 1};
  AppendJournalRecord(bytes, ListAdded(1, list, "List " + std::to_string(machine)));
  // Item i gets stamp 10 + i and identity counter 100 + i, clear of the list's stamp 1 and counter
  // 1. A journal of n items therefore holds n + 1 records.
  for (int i = 0; i < items; ++i) {
    const std::string text = "item " + std::to_string(i) + " of " + std::to_string(machine);
    AppendJournalRecord(
        bytes, Placed(10 + static_cast<std::uint64_t>(i), list, {machine, 100 + static_cast<std::uint64_t>(i)}, text));
  }
  return bytes;
}

// Tries each byte length as the cut, from an empty file to the whole one, so cuts inside the
// header, inside a record and exactly between two records are all met.
TEST(ShareFeed, AFileCutAnywhereIsReadToItsLastWholeRecordAndLaterOnFromThere) {
  const std::string whole = Journal(kAnn, 4);
  SharedState reference;
  // The feed is a temporary, but what it merged stays in `reference`, which serves as the uncut
  // result to compare with.
  ShareFeed(reference, kIndex.Key()).Feed("journal-a.stwj", 0, whole);
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    SharedState state;
    ShareFeed feed(state, kIndex.Key());
    const ShareFeed::Result first = feed.Feed("journal-a.stwj", 0, std::string_view(whole).substr(0, cut));
    EXPECT_EQ(first.status, ShareFeed::Status::kOk) << cut;
    const std::uint64_t position = feed.ReadPosition("journal-a.stwj");
    // Stops the test here on failure, because the position is used next as the start of a substr,
    // which throws when it lies past the end.
    ASSERT_LE(position, cut);
    // Only what lies beyond the position is read again.
    const ShareFeed::Result rest =
        feed.Feed("journal-a.stwj", position, std::string_view(whole).substr(static_cast<std::size_t>(position)));
    EXPECT_EQ(rest.status, ShareFeed::Status::kOk);
    // One list and four captures make 5. A record lost at the cut would give less, and one counted
    // in both calls would give more.
    EXPECT_EQ(first.new_records + rest.new_records, 5u) << cut;
    EXPECT_EQ(feed.ReadPosition("journal-a.stwj"), whole.size());
    EXPECT_EQ(Describe(state), Describe(reference)) << cut;
    EXPECT_TRUE(feed.Problems().empty());
  }
}

// Records count as new by what they say, not by the file they come from. The older journal gives 1
// list + 3 items = 4; the conflict copy holds 7 records, of which 4 are known, leaving 3; the
// older one again gives none.
TEST(ShareFeed, ACopyOfAJournalAddsOnlyWhatItHasMore) {
  SharedState state;
  ShareFeed feed(state, kIndex.Key());
  const std::string journal = Journal(kAnn, 6);
  const std::string older = Journal(kAnn, 3);
  EXPECT_EQ(feed.Feed(ShareJournalFileName(kAnn), 0, older).new_records, 4u);
  EXPECT_EQ(feed.Feed("journal-000000000000000a.sync-conflict-20270103-101112-ABCDEFG.stwj", 0, journal).new_records,
            3u);
  EXPECT_EQ(feed.Feed(ShareJournalFileName(kAnn), 0, older).new_records, 0u);
  EXPECT_EQ(state.ItemCount({kAnn, 1}), 6u);
}

// The second call starts at 0 though the feed has already read further in this file, which is how
// a replaced file is announced.
TEST(ShareFeed, AFileReplacedByAShorterOneIsReadAgainFromItsStart) {
  SharedState state;
  ShareFeed feed(state, kIndex.Key());
  feed.Feed("journal-b.stwj", 0, Journal(kBen, 5));
  // Another version of the file, with a record the first one lacked.
  std::string replaced = ShareJournalStart(kIndex, kBen, 1);
  // Equal to the list record that Journal(kBen, ...) writes, as 0xB is 11 in decimal. It is thus
  // already known, and just the capture below counts as new.
  AppendJournalRecord(replaced, ListAdded(1, {kBen, 1}, "List 11"));
  AppendJournalRecord(replaced, Placed(500, {kBen, 1}, {kBen, 900}, "only here"));
  const ShareFeed::Result result = feed.Feed("journal-b.stwj", 0, replaced);
  EXPECT_EQ(result.new_records, 1u);
  EXPECT_EQ(feed.ReadPosition("journal-b.stwj"), replaced.size());
  // Five items from the first version plus the new one: records already merged stay although the
  // file no longer holds them.
  EXPECT_EQ(state.ItemCount({kBen, 1}), 6u);
}

// Each row is a journal with its own kind of trouble, all fed to one feed. A failing file is
// listed in Problems() and does not keep the ones after it from merging, which is why a good
// journal stands last.
TEST(ShareFeed, AJournalThatCannotBeReadIsNamedAndTheRestStillMerges) {
  std::string damaged = Journal(kBen, 3);
  // The end of the last intact record, and so the position at which reading has to stop.
  const std::size_t whole = damaged.size();
  AppendJournalRecord(damaged, Placed(99, {kBen, 1}, {kBen, 99}, "behind the damage"));
  // Flips one bit inside the record that starts at `whole`. The record appended next is intact but
  // lies behind the damage, so it must not be reached either.
  damaged[whole + 20] ^= 0x40;
  AppendJournalRecord(damaged, Placed(100, {kBen, 1}, {kBen, 100}, "after the damage"));
  JournalHeader newer;
  newer.version = kJournalVersion + 1;
  newer.machine = 0xC;
  // The key matches this collection, leaving the version as the one reason to turn the journal
  // down.
  newer.collection = kIndex.Key();
  // Same name as kIndex, but another machine and creation time, so its key differs.
  const ShareIndex other_index{kShareIndexVersion, kBen, 2000, "Clips"};
  struct Case {
    const char* file;
    std::string bytes;
    ShareFeed::Status status;
  };
  const std::vector<Case> table = {
      {"journal-000000000000000b.stwj", damaged, ShareFeed::Status::kDamaged},
      {"journal-000000000000000c.stwj", EncodeJournalStart(newer), ShareFeed::Status::kNewerVersion},
      {"journal-000000000000000d.stwj", Journal(0xD, 2, other_index), ShareFeed::Status::kOtherCollection},
      {"journal-000000000000000e.stwj", "not a journal at all", ShareFeed::Status::kDamaged},
      {"journal-000000000000000f.stwj", "", ShareFeed::Status::kOk},
      {"journal-000000000000000a.stwj", Journal(kAnn, 2), ShareFeed::Status::kOk},
  };
  SharedState state;
  ShareFeed feed(state, kIndex.Key());
  for (const Case& c : table) EXPECT_EQ(feed.Feed(c.file, 0, c.bytes).status, c.status) << c.file;
  // The rows that fail are in the order of their file names as well as of feeding, so the
  // comparison by position below fits both orders. An empty file is kOk and must not appear.
  std::vector<ShareFeed::Problem> expected;
  for (const Case& c : table) {
    if (c.status != ShareFeed::Status::kOk) expected.push_back({c.file, c.status});
  }
  const std::vector<ShareFeed::Problem> problems = feed.Problems();
  ASSERT_EQ(problems.size(), expected.size());
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_EQ(problems[i].file_name, expected[i].file_name);
    EXPECT_EQ(problems[i].status, expected[i].status);
  }
  // Up to the damage, and every readable journal, merged.
  EXPECT_EQ(state.ItemCount({kBen, 1}), 3u);
  EXPECT_EQ(state.ItemCount({kAnn, 1}), 2u);
  // The journal of 0xD is well formed but belongs to the other collection, so none of its records
  // may show.
  EXPECT_EQ(state.ItemCount({0xD, 1}), 0u);
  // Reading it again stays at the damage; a mended file reads on.
  const std::uint64_t at = feed.ReadPosition("journal-000000000000000b.stwj");
  EXPECT_EQ(at, whole);
  EXPECT_EQ(feed.Feed("journal-000000000000000b.stwj", at, std::string_view(damaged).substr(at)).status,
            ShareFeed::Status::kDamaged);
  // The same XOR a second time restores the byte. Read from 0, the list and three captures are
  // known, and the records stamped 99 and 100 are the 2 new ones.
  damaged[whole + 20] ^= 0x40;
  const ShareFeed::Result mended = feed.Feed("journal-000000000000000b.stwj", 0, damaged);
  EXPECT_EQ(mended.status, ShareFeed::Status::kOk);
  EXPECT_EQ(mended.new_records, 2u);
  feed.Forget("journal-000000000000000c.stwj");
  // Two of the four problems are gone: one through a successful read, one through Forget.
  EXPECT_EQ(feed.Problems().size(), expected.size() - 2);
}

// Taking such bytes would skip records unnoticed. A file never fed stands at position 0, so offset
// 1 is refused; after a partial read the same holds for one byte past the position reached.
TEST(ShareFeed, BytesFromBeyondTheReadPositionAreRefused) {
  SharedState state;
  ShareFeed feed(state, kIndex.Key());
  const std::string journal = Journal(kAnn, 2);
  EXPECT_THROW(feed.Feed("journal-a.stwj", 1, std::string_view(journal).substr(1)), InvalidArgumentError);
  feed.Feed("journal-a.stwj", 0, std::string_view(journal).substr(0, 20));
  const std::uint64_t position = feed.ReadPosition("journal-a.stwj");
  EXPECT_THROW(feed.Feed("journal-a.stwj", position + 1, std::string_view(journal).substr(position + 1)),
               InvalidArgumentError);
}

}  // namespace
}  // namespace stw
