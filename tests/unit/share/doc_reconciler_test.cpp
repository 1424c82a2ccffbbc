/*
 * Brings a collection to a SharedState through DocReconciler::Apply and checks the counts it
 * returns, the changes an observer hears and the records a recorder gets. The usual path is to
 * build a state with TwoLists, show it in a Shown, apply more records to the state and reconcile
 * again. A record changes the state alone; the collection follows at the next Apply, and Describe
 * then tells whether the two agree.
 */
#include "share/doc_reconciler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "share/share_recorder.h"
#include "share_test_support.h"

namespace stw {
namespace {

using namespace stw::testing;

constexpr std::uint64_t kAnn = 0xA;
constexpr std::uint64_t kBen = 0xB;
constexpr ItemId kTexts{kAnn, 1};
constexpr ItemId kFiles{kAnn, 2};

class CountingObserver : public CollectionObserver {
 public:
  void OnCollectionChanged(const CollectionChange& change) override { changes.push_back(change); }
  std::vector<CollectionChange> changes;
};

// The tests expect no records at all: what comes from the shared state must not be recorded again
// as this machine's own change.
class CountingRecorder : public ChangeRecorder {
 public:
  void Record(const RecordedChange&) override { ++records; }
  int records = 0;
};

// The state Ann's and Ben's records make: two lists, Ben's captures in the
// first.
SharedState TwoLists(int captures) {
  SharedState state;
  state.Apply(kAnn, ListAdded(1, kTexts, "Texts"));
  state.Apply(kAnn, ListAdded(2, kFiles, "Files", kFileList));
  for (int i = 0; i < captures; ++i) {
    // Stamps start at 10, above the lists' 1 and 2, and double as the captures' counters. Later
    // captures stand higher: of five, 14 is first and 10 last.
    const std::uint64_t stamp = 10 + static_cast<std::uint64_t>(i);
    state.Apply(kBen, Placed(stamp, kTexts, {kBen, stamp}, "capture " + std::to_string(i)));
  }
  return state;
}

// A collection that shows `state`, watched from now on.
struct Shown {
  // The first Apply runs before observer and recorder are attached, and the modified flag is
  // cleared last, so what they show afterwards comes from the test's own steps.
  explicit Shown(const SharedState& state) {
    doc.OnNewDocument();
    doc.SetIdSource({kAnn, 1});
    DocReconciler::Apply(state, doc);
    doc.SetObserver(&observer);
    doc.SetRecorder(&recorder);
    doc.SetModifiedFlag(false);
  }
  CSTWDoc doc;
  CountingObserver observer;
  CountingRecorder recorder;
};

TEST(DocReconciler, AFreshCollectionIsBuiltAsTheStateOnceWithOneReset) {
  const SharedState state = TwoLists(50);
  CSTWDoc doc;
  doc.OnNewDocument();
  CountingObserver observer;
  CountingRecorder recorder;
  doc.SetObserver(&observer);
  doc.SetRecorder(&recorder);
  const ReconcileCounts counts = DocReconciler::Apply(state, doc);
  EXPECT_TRUE(counts.rebuilt);
  EXPECT_EQ(Describe(doc), Describe(state));
  EXPECT_EQ(observer.changes, std::vector<CollectionChange>{{CollectionChange::Kind::kReset}});
  EXPECT_EQ(recorder.records, 0);
  EXPECT_FALSE(doc.IsModified());
  // The clock is past every stamp seen: the next capture is the newest.
  EXPECT_GT(doc.IdSource().Tick(), state.LatestStamp());
}

// Stamps 10 to 1009 are taken, so the capture stamped 5000 goes to the top and the thousand others
// go unreported. A second Apply of the same state finds nothing to do.
TEST(DocReconciler, OneRemoteCaptureIsOneInsert) {
  SharedState state = TwoLists(1000);
  Shown shown(state);
  state.Apply(kBen, Placed(5000, kTexts, {kBen, 5000}, "new"));
  const ReconcileCounts counts = DocReconciler::Apply(state, shown.doc);
  EXPECT_EQ(counts, (ReconcileCounts{.inserted = 1}));
  EXPECT_EQ(shown.observer.changes, std::vector<CollectionChange>({{CollectionChange::Kind::kInserted, 0, 0, -1, 1}}));
  EXPECT_EQ(shown.recorder.records, 0);
  EXPECT_FALSE(shown.doc.IsModified());
  EXPECT_EQ(Describe(shown.doc), Describe(state));
  EXPECT_EQ(DocReconciler::Apply(state, shown.doc), ReconcileCounts{});
}

TEST(DocReconciler, EachRemoteChangeBecomesItsOwnChangeOfTheCollection) {
  struct Case {
    const char* what;
    std::vector<RecordedChange> records;
    ReconcileCounts counts;
  };
  const ItemId top{kBen, 14};
  const ItemId second{kBen, 13};
  const ItemId bottom{kBen, 10};
  // Positions decide the counts. The capture at 12 needs two swaps besides its insert to reach its
  // place; the top item, moved to position 1, falls past 13, 12, 11 and 10, hence four.
  const std::vector<Case> table = {
      {"a capture at the end", {Placed(100, kTexts, {kAnn, 100}, "end", 1)}, {.inserted = 1}},
      {"a capture between others", {Placed(100, kTexts, {kAnn, 100}, "middle", 12)}, {.inserted = 1, .swapped = 2}},
      {"a removal", {Removed(100, kTexts, second)}, {.removed = 1}},
      {"an edit", {Replaced(100, kTexts, bottom, "edited")}, {.replaced = 1}},
      {"an exchange of neighbours", {Moved(100, kTexts, top, 13, second, 14)}, {.swapped = 1}},
      {"the top item to the bottom", {Moved(100, kTexts, top, 1, top, 1)}, {.swapped = 4}},
      {"a clear", {Cleared(100, kTexts)}, {.removed = 5}},
      {"a rename", {Renamed(100, kFiles, "Ben's files")}, {.lists_renamed = 1}},
      {"a new list with a capture",
       {ListAdded(100, {kBen, 100}, "New"), Placed(101, {kBen, 100}, {kBen, 101}, "in new")},
       {.inserted = 1, .lists_added = 1}},
      {"a list created before the ones shown", {ListAdded(0, {kBen, 100}, "Older")}, {.rebuilt = true}},
  };
  for (const Case& c : table) {
    SharedState state = TwoLists(5);
    Shown shown(state);
    for (const RecordedChange& record : c.records) state.Apply(kBen, record);
    EXPECT_EQ(DocReconciler::Apply(state, shown.doc), c.counts) << c.what;
    EXPECT_EQ(Describe(shown.doc), Describe(state)) << c.what;
    EXPECT_EQ(shown.recorder.records, 0) << c.what;
    // Several removals are reported as one change, the rest one by one: the clear counts five
    // removed but reports once, while the capture in the middle reports 1 + 2 = 3.
    const std::size_t reported = c.counts.inserted + c.counts.swapped + c.counts.replaced + c.counts.lists_added +
                                 c.counts.lists_renamed + (c.counts.rebuilt ? 1 : 0) + (c.counts.removed == 1 ? 1 : 0) +
                                 (c.counts.removed > 1 ? 1 : 0);
    EXPECT_EQ(shown.observer.changes.size(), reported) << c.what;
  }
}

// The edit carries the same text, so comparing texts alone would miss it. It must still count as a
// replacement and drop the HTML that came with the capture.
TEST(DocReconciler, FormatsComeWithACaptureAndGoWithAnEditEvenToTheSameText) {
  SharedState state = TwoLists(2);
  Shown shown(state);
  RecordedChange formatted = Placed(100, kTexts, {kBen, 100}, "bold");
  formatted.html = "<b>bold</b>";
  state.Apply(kBen, formatted);
  DocReconciler::Apply(state, shown.doc);
  ASSERT_NE(shown.doc.Formats(0, 0), nullptr);
  EXPECT_EQ(shown.doc.Formats(0, 0)->html, "<b>bold</b>");
  state.Apply(kBen, Replaced(101, kTexts, {kBen, 100}, "bold"));
  EXPECT_EQ(DocReconciler::Apply(state, shown.doc), (ReconcileCounts{.replaced = 1}));
  EXPECT_EQ(shown.doc.Formats(0, 0), nullptr);
  EXPECT_EQ(Describe(shown.doc), Describe(state));
}

TEST(DocReconciler, PrivateItemsStayWhereTheyAre) {
  SharedState state = TwoLists(4);
  Shown shown(state);
  shown.doc.SetRecorder(nullptr);
  shown.doc.InsertAtTop(0, "private top", kItemNotForCloud);
  shown.doc.Append(0, "private end", kItemNotForCloud);
  state.Apply(kBen, Placed(100, kTexts, {kBen, 100}, "new"));
  state.Apply(kBen, Removed(101, kTexts, {kBen, 12}));
  state.Apply(kBen, Replaced(102, kTexts, {kBen, 10}, "edited"));
  DocReconciler::Apply(state, shown.doc);
  EXPECT_EQ(Describe(shown.doc), Describe(state));
  // Four captures, one more, one less and two private items make six. Describe matches the state
  // although the state knows nothing of the private ones, so their places are checked one by one.
  ASSERT_EQ(shown.doc.ItemCount(0), 6);
  EXPECT_EQ(shown.doc.Item(0, 0), "new");
  EXPECT_EQ(shown.doc.Item(0, 1), "private top");
  EXPECT_TRUE(shown.doc.IsLocalOnly(0, 1));
  EXPECT_EQ(shown.doc.Item(0, 5), "private end");
  EXPECT_TRUE(shown.doc.IsLocalOnly(0, 5));

  // Built again, they keep their places.
  state.Apply(kBen, ListAdded(0, {kBen, 100}, "Older"));
  EXPECT_TRUE(DocReconciler::Apply(state, shown.doc).rebuilt);
  EXPECT_EQ(Describe(shown.doc), Describe(state));
  // The older list can shift the others, so the index is looked up by id.
  const int texts = shown.doc.FindList(kTexts);
  ASSERT_EQ(shown.doc.ItemCount(texts), 6);
  EXPECT_EQ(shown.doc.Item(texts, 1), "private top");
  EXPECT_EQ(shown.doc.Item(texts, 5), "private end");
  EXPECT_EQ(shown.doc.LocalOnlyItems().size(), 2u);
  EXPECT_TRUE(shown.doc.IsLocalOnly(texts, 1));
  EXPECT_TRUE(shown.doc.IsLocalOnly(texts, 5));
}

// Stamps 10 to 5009 go, leaving 1000 of 6000 captures. This many removals lead to a rebuild, while
// the clear of five above was done in place.
TEST(DocReconciler, ManyRemovalsBuildTheCollectionAgain) {
  SharedState state = TwoLists(6000);
  Shown shown(state);
  for (int i = 0; i < 5000; ++i) {
    const std::uint64_t stamp = 10 + static_cast<std::uint64_t>(i);
    state.Apply(kBen, Removed(20000 + stamp, kTexts, {kBen, stamp}));
  }
  EXPECT_TRUE(DocReconciler::Apply(state, shown.doc).rebuilt);
  EXPECT_EQ(Describe(shown.doc), Describe(state));
}

// The capture names a list that no record has added, so there is nothing to show and the
// collection must serialize exactly as before. Its clock must still pass 900, the stamp it has now
// seen.
TEST(DocReconciler, AStateWithoutListsLeavesTheCollectionAlone) {
  SharedState state;
  state.Apply(kBen, Placed(900, kTexts, {kBen, 900}, "waiting"));
  CSTWDoc doc;
  doc.OnNewDocument();
  doc.SetIdSource({kAnn, 1});
  const std::string before = doc.Serialize();
  EXPECT_EQ(DocReconciler::Apply(state, doc), ReconcileCounts{});
  EXPECT_EQ(doc.Serialize(), before);
  EXPECT_GT(doc.IdSource().Tick(), 900u);
}

}  // namespace
}  // namespace stw
