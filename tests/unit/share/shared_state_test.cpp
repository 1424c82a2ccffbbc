/*
 * Checks the merge rules of SharedState, which takes in records one by one through Apply and has
 * to show the same whatever their order. MergeRules lists small sets of records with the text they
 * must give, and the first test runs each set in all its orders and with repeats. The other tests
 * cover items without a list, refused kinds, the latest stamp, and the sort keys for new items.
 */
#include "share/shared_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "share_test_support.h"

namespace stw {
namespace {

using namespace stw::testing;

// Ben's number is the higher one, so ties on a stamp go to him in the cases below.
constexpr std::uint64_t kAnn = 1;
constexpr std::uint64_t kBen = 2;
// In the expected texts these four read 1.1, 2.2, 1.10 and 2.11.
constexpr ItemId kList{kAnn, 1};
constexpr ItemId kOtherList{kBen, 2};
constexpr ItemId kA{kAnn, 10};
constexpr ItemId kB{kBen, 11};

// The machine stands beside the record because Apply takes it separately; it breaks ties between
// records of one stamp, and a record does not say who wrote it.
struct Written {
  std::uint64_t machine;
  RecordedChange record;
};

// The order in which `records` are listed means nothing; `shown` is the text from Describe that
// they all have to lead to.
struct MergeCase {
  const char* rule;
  std::vector<Written> records;
  std::string shown;
};

// Each case holds few enough records to fold them in every order; every
// order, and every record given twice, must show the same.
std::vector<MergeCase> MergeRules() {
  // Stamps 1 and 2 put kList ahead of kOtherList wherever both appear.
  const RecordedChange list = ListAdded(1, kList, "Texts");
  const RecordedChange other_list = ListAdded(2, kOtherList, "Other");
  RecordedChange formatted = Placed(10, kList, kA, "a");
  formatted.html = "<b>a</b>";
  // Stamps are compared first, then machines. A clear by Ann at 20 removes her capture of 10 and
  // spares Ben's of 30; a clear by Ben at 20 also removes Ann's capture of 20, since 2 is above 1.
  // Removal is final, so an edit at 30 does not bring back an item deleted at 20. For position the
  // keys decide: after the move at 21, b has rank 50 and a has 1, which puts b on top whatever the
  // move at 20 said.
  return {
      {"an item added anywhere shows once",
       {{kAnn, list}, {kAnn, Placed(10, kList, kA, "a")}},
       "Texts(0)#1.1: a#1.10, | "},
      {"a delete beats an insert that arrives after it",
       {{kAnn, list}, {kAnn, Placed(10, kList, kA, "a")}, {kBen, Removed(20, kList, kA)}},
       "Texts(0)#1.1: | "},
      {"a delete beats a later edit of the same item",
       {{kAnn, list},
        {kAnn, Placed(10, kList, kA, "a")},
        {kBen, Removed(20, kList, kA)},
        {kAnn, Replaced(30, kList, kA, "e")}},
       "Texts(0)#1.1: | "},
      {"the later edit wins",
       {{kAnn, list},
        {kAnn, Placed(10, kList, kA, "a")},
        {kAnn, Replaced(30, kList, kA, "later")},
        {kBen, Replaced(20, kList, kA, "earlier")}},
       "Texts(0)#1.1: later#1.10, | "},
      {"edits of one stamp: the higher machine wins",
       {{kAnn, list},
        {kAnn, Placed(10, kList, kA, "a")},
        {kBen, Replaced(20, kList, kA, "ben")},
        {kAnn, Replaced(20, kList, kA, "ann")}},
       "Texts(0)#1.1: ben#1.10, | "},
      {"an edit drops the formats of the capture",
       {{kAnn, list}, {kAnn, formatted}, {kBen, Replaced(20, kList, kA, "plain")}},
       "Texts(0)#1.1: plain#1.10, | "},
      {"a capture keeps its formats while unedited",
       {{kAnn, list}, {kAnn, formatted}},
       "Texts(0)#1.1: a#1.10 <<b>a</b>|>, | "},
      {"a picture is never edited",
       {{kAnn, ListAdded(1, kList, "Pictures", kPictureList)},
        {kAnn, Placed(10, kList, kA, "png", 0, kPictureList)},
        {kBen, Replaced(20, kList, kA, "text")}},
       "Pictures(2)#1.1: png#1.10, | "},
      {"the later rename wins, ties by machine",
       {{kAnn, list},
        {kAnn, Renamed(5, kList, "ann")},
        {kBen, Renamed(5, kList, "ben")},
        {kAnn, Renamed(4, kList, "old")}},
       "ben(0)#1.1: | "},
      {"a clear removes what was captured before it, not a concurrent later capture",
       {{kAnn, list},
        {kAnn, Placed(10, kList, kA, "a")},
        {kBen, Placed(30, kList, kB, "b")},
        {kAnn, Cleared(20, kList)}},
       "Texts(0)#1.1: b#2.11, | "},
      {"a clear of one stamp as a capture: the higher machine is later",
       {{kAnn, list}, {kAnn, Placed(20, kList, kA, "a")}, {kBen, Cleared(20, kList)}},
       "Texts(0)#1.1: | "},
      {"clearing every list spares what came after",
       {{kAnn, list},
        {kBen, other_list},
        {kAnn, Placed(10, kList, kA, "a")},
        {kBen, Placed(12, kOtherList, {kBen, 12}, "c")},
        {kBen, AllCleared(15)},
        {kBen, Placed(30, kOtherList, kB, "b")}},
       "Texts(0)#1.1: | Other(0)#2.2: b#2.11, | "},
      {"items stand by their keys, highest on top",
       {{kAnn, list}, {kAnn, Placed(10, kList, kA, "a", 100)}, {kBen, Placed(11, kList, kB, "b", 50)}},
       "Texts(0)#1.1: a#1.10, b#2.11, | "},
      {"equal keys stand by identity",
       {{kAnn, list}, {kAnn, Placed(10, kList, kA, "a", 7)}, {kBen, Placed(10, kList, kB, "b", 7)}},
       "Texts(0)#1.1: b#2.11, a#1.10, | "},
      {"a move gives the keys it carries",
       {{kAnn, list},
        {kAnn, Placed(10, kList, kA, "a")},
        {kBen, Placed(11, kList, kB, "b")},
        {kAnn, Moved(20, kList, kA, 11, kB, 10)}},
       "Texts(0)#1.1: a#1.10, b#2.11, | "},
      {"of two moves of one item the later wins",
       {{kAnn, list},
        {kAnn, Placed(10, kList, kA, "a")},
        {kBen, Placed(11, kList, kB, "b")},
        {kAnn, Moved(20, kList, kA, 11, kB, 10)},
        {kBen, Moved(21, kList, kB, 50, kA, 1)}},
       "Texts(0)#1.1: b#2.11, a#1.10, | "},
      {"lists stand by creation stamp, then machine",
       {{kBen, ListAdded(5, kOtherList, "Ben's")},
        {kAnn, ListAdded(5, kList, "Ann's")},
        {kAnn, ListAdded(3, {kAnn, 3}, "first")}},
       "first(0)#1.3: | Ann's(0)#1.1: | Ben's(0)#2.2: | "},
      {"an item waits for its list and then shows",
       {{kBen, Placed(10, kOtherList, kB, "b")}, {kBen, other_list}},
       "Other(0)#2.2: b#2.11, | "},
  };
}

// The largest case has six records and so 720 orders; each further record multiplies that, so new
// cases should stay small.
TEST(SharedState, EveryOrderOfTheSameRecordsShowsTheSame) {
  for (const MergeCase& c : MergeRules()) {
    std::vector<std::size_t> order(c.records.size());
    // Has to start sorted, because next_permutation ends when it wraps round to the sorted order;
    // from any other start it would miss some.
    std::iota(order.begin(), order.end(), 0);
    int orders = 0;
    do {
      SharedState state;
      for (std::size_t i : order) state.Apply(c.records[i].machine, c.records[i].record);
      // Applying everything again must report no change, and it comes before the comparison, so
      // the text checked is the one after the repeats.
      for (std::size_t i : order) EXPECT_FALSE(state.Apply(c.records[i].machine, c.records[i].record)) << c.rule;
      // Ends the test at the first wrong order instead of reporting hundreds of them.
      ASSERT_EQ(Describe(state), c.shown) << c.rule << " (order " << orders << ")";
      // Counts records without visible effect too, such as an edit of a deleted item, but none of
      // them twice.
      EXPECT_EQ(state.RecordCount(), c.records.size()) << c.rule;
      ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// Journals can be read in any order, so an item may come before its list. Apply accepts it and
// returns true, yet every query acts as if it were absent until the list arrives.
TEST(SharedState, AnItemWithoutItsListIsNeitherShownNorFound) {
  SharedState state;
  EXPECT_TRUE(state.Apply(kBen, Placed(10, kOtherList, kB, "b")));
  EXPECT_TRUE(state.Lists().empty());
  EXPECT_EQ(state.ItemCount(kOtherList), 0u);
  EXPECT_TRUE(state.Items(kOtherList).empty());
  EXPECT_EQ(state.FindItem(kB), nullptr);
  state.Apply(kBen, ListAdded(2, kOtherList, "Other"));
  // Must hold before the pointer is used in the next line.
  ASSERT_NE(state.FindItem(kB), nullptr);
  EXPECT_EQ(state.FindItem(kB)->text, "b");
  EXPECT_EQ(state.ItemCount(kOtherList), 1u);
}

// Apply refuses the same three kinds of record as the encoder, so a journal written some other way
// cannot bring them in.
TEST(SharedState, TakesInOnlyWhatASharedJournalHolds) {
  using Kind = RecordedChange::Kind;
  RecordedChange capture = Placed(10, kList, kA, "secret");
  capture.kind = Kind::kInserted;
  RecordedChange swap{Kind::kSwapped};
  swap.stamp = 11;
  RecordedChange private_capture = Placed(12, kList, kB, "secret");
  private_capture.flags = kItemNotForCloud;
  SharedState state;
  state.Apply(kAnn, ListAdded(1, kList, "Texts"));
  for (const RecordedChange& refused : {capture, swap, private_capture}) {
    EXPECT_FALSE(state.Apply(kAnn, refused)) << static_cast<int>(refused.kind);
  }
  EXPECT_EQ(Describe(state), "Texts(0)#1.1: | ");
  // The list is the one record counted; the refused ones leave no trace in the count either.
  EXPECT_EQ(state.RecordCount(), 1u);
}

// The lower stamp is applied last, so a state that merely kept the most recent one would give 5.
// Without records the answer is 0.
TEST(SharedState, TheLatestStampIsTheHighestSeen) {
  SharedState state;
  EXPECT_EQ(state.LatestStamp(), 0u);
  state.Apply(kBen, ListAdded(900, kOtherList, "Other"));
  state.Apply(kAnn, ListAdded(5, kList, "Texts"));
  EXPECT_EQ(state.LatestStamp(), 900u);
}

TEST(SharedState, NewItemsGoAboveTheTopOrBelowTheEnd) {
  SharedState state;
  state.Apply(kAnn, ListAdded(1, kList, "Texts"));
  // In an empty list there is nothing to stand above or below, so the stamp itself becomes the
  // rank for both ends.
  EXPECT_EQ(state.TopKey(kList, 5, kA), (SortKey{5, kA.machine, kA.counter}));
  EXPECT_EQ(state.EndKey(kList, 5, kA), (SortKey{5, kA.machine, kA.counter}));
  // Ranks 100 and 40 differ from the stamps 10 and 11, so the results below can come only from the
  // keys.
  state.Apply(kAnn, Placed(10, kList, kA, "a", 100));
  state.Apply(kAnn, Placed(11, kList, kB, "b", 40));
  // A clock behind the top item's key still puts the next one above it.
  EXPECT_EQ(state.TopKey(kList, 50, {kAnn, 3}), (SortKey{101, kAnn, 3}));
  // With the clock ahead of the top key, the stamp is taken as it is: 500 is already above 100.
  EXPECT_EQ(state.TopKey(kList, 500, {kAnn, 3}), (SortKey{500, kAnn, 3}));
  // One below the lowest rank, 40 - 1 = 39. The stamp of 500 is not used here, as it would put the
  // item on top.
  EXPECT_EQ(state.EndKey(kList, 500, {kAnn, 3}), (SortKey{39, kAnn, 3}));
}

}  // namespace
}  // namespace stw
