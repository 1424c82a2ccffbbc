/*
 * Checks how changes to a CSTWDoc become records in a journal and in a SharedState at the same
 * time. The document calls its ShareRecorder on each change; the recorder folds the record into
 * the state and writes it through a StringSink to the journal string. Describe gives the same text
 * for a document and a state that agree, so most checks compare those two. The remaining ones read
 * the journal back, or search it for text that must never get there.
 */
#include "share/share_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "share/share_feed.h"
#include "share/share_index.h"
#include "share_test_support.h"
#include "store/journal_format.h"

namespace stw {
namespace {

using namespace stw::testing;

constexpr std::uint64_t kAnn = 0xA;
const ShareIndex kIndex{kShareIndexVersion, kAnn, 1000, "Clips"};

// One computer's shared collection: the collection, its merged state and
// its journal in the folder.
struct Computer {
  // The identity source is set before RecordCollection so that the lists are recorded under this
  // machine's identities. The recorder is attached last: what exists by then is written by
  // RecordCollection, and later changes arrive through the document.
  explicit Computer(std::uint64_t machine)
      : journal(ShareJournalStart(kIndex, machine, 1)), sink(journal), recorder(state, machine, sink) {
    doc.OnNewDocument();
    doc.SetIdSource({machine, 1000});
    recorder.RecordCollection(doc);
    doc.SetRecorder(&recorder);
  }
  // The records of the journal after `from` bytes.
  std::vector<RecordedChange> RecordsAfter(std::size_t from) const {
    // `from` must be the end of a record, such as a journal size taken between two changes, since
    // ReadJournalRecords expects records and no header.
    return ReadJournalRecords(std::string_view(journal).substr(from)).changes;
  }

  // The order of the members matters: they are constructed from top to bottom, so the journal
  // exists before the sink that writes to it, and state and sink before the recorder that uses
  // them.
  CSTWDoc doc;
  SharedState state;
  std::string journal;
  StringSink sink;
  ShareRecorder recorder;
};

// Runs each action on a fresh Computer with the private item at index 0 and a shared one below it.
// Even the exchange of the two writes nothing, as the order among the shared items stays the same.
TEST(ShareRecorder, APrivateItemNeverLeavesWhateverIsDoneWithIt) {
  const std::vector<std::pair<const char*, std::function<void(CSTWDoc&)>>> actions = {
      {"captured", [](CSTWDoc&) {}},
      {"edited", [](CSTWDoc& d) { d.ReplaceItem(0, 0, "secret edited"); }},
      {"moved", [](CSTWDoc& d) { d.SwapItems(0, 0, 1); }},
      {"removed", [](CSTWDoc& d) { d.RemoveItem(0, 0); }},
  };
  for (const auto& [what, action] : actions) {
    Computer ann(kAnn);
    ann.doc.InsertAtTop(0, "shared");
    // Taken after the shared capture and before the private one, so any byte more is a leak, even
    // one without the item's text.
    const std::size_t before = ann.journal.size();
    const std::string state_before = Describe(ann.state);
    ann.doc.InsertAtTop(0, "secret", kItemNotForCloud);
    action(ann.doc);
    EXPECT_EQ(ann.journal.size(), before) << what;
    EXPECT_EQ(ann.journal.find("secret"), std::string::npos) << what;
    EXPECT_EQ(Describe(ann.state), state_before) << what;
    // The collection keeps it; the state and the collection agree on the rest.
    EXPECT_EQ(Describe(ann.state), Describe(ann.doc)) << what;
  }
}

// Three reasons to refuse: the private flag, the kind kInserted and the kind kSwapped. Each is
// refused by the encoder itself, whatever the recorder has let through.
TEST(ShareRecorder, TheEncoderRefusesWhatNoSharedJournalMayHold) {
  using Kind = RecordedChange::Kind;
  RecordedChange private_capture = Placed(10, {1, 1}, {1, 2}, "secret");
  private_capture.flags = kItemNotForCloud;
  RecordedChange local_capture = Placed(10, {1, 1}, {1, 2}, "secret");
  local_capture.kind = Kind::kInserted;
  RecordedChange exchange{Kind::kSwapped};
  for (const RecordedChange& refused : {private_capture, local_capture, exchange}) {
    // Content from before the call, to show that a refusal leaves the buffer untouched instead of
    // half written.
    std::string out = "kept";
    EXPECT_FALSE(AppendSharedRecord(out, refused)) << static_cast<int>(refused.kind);
    EXPECT_EQ(out, "kept");
  }
  std::string out;
  EXPECT_TRUE(AppendSharedRecord(out, Placed(10, {1, 1}, {1, 2}, "shared")));
  EXPECT_EQ(ReadJournalRecords(out).changes, std::vector<RecordedChange>{Placed(10, {1, 1}, {1, 2}, "shared")});
}

// The steps build on one another, so their order and indices belong together. List 0 starts as a,
// b, z and becomes top, a, b, z, end; exchanging 0 and 2 gives b, a, top, z, end; then a is edited
// and z, at index 3, removed.
TEST(ShareRecorder, EachChangeOfTheCollectionIsOneSelfContainedRecord) {
  using Kind = RecordedChange::Kind;
  Computer ann(kAnn);
  ann.doc.InsertAtTop(0, "b");
  ann.doc.InsertAtTop(0, "a", kItemFlagsNone, {"<b>a</b>", ""});
  ann.doc.Append(0, "z");
  const std::size_t before = ann.journal.size();
  struct Step {
    const char* what;
    std::function<void(CSTWDoc&)> change;
    Kind kind;
  };
  // An exchange is one kMoved record with the keys of both items. Clearing list 1, which is empty,
  // still writes its record, because the clear may concern items of other computers.
  const std::vector<Step> steps = {
      {"a capture at the top", [](CSTWDoc& d) { d.InsertAtTop(0, "top"); }, Kind::kPlaced},
      {"a capture at the end", [](CSTWDoc& d) { d.Append(0, "end"); }, Kind::kPlaced},
      {"an exchange", [](CSTWDoc& d) { d.SwapItems(0, 0, 2); }, Kind::kMoved},
      {"an edit", [](CSTWDoc& d) { d.ReplaceItem(0, 1, "edited"); }, Kind::kReplaced},
      {"a removal", [](CSTWDoc& d) { d.RemoveItem(0, 3); }, Kind::kRemoved},
      {"a new list", [](CSTWDoc& d) { d.AddFileList("Mine"); }, Kind::kListAdded},
      {"a rename", [](CSTWDoc& d) { d.RenameList(2, "Ours"); }, Kind::kListRenamed},
      {"a clear", [](CSTWDoc& d) { d.ClearList(1); }, Kind::kCleared},
  };
  std::size_t from = before;
  for (const Step& step : steps) {
    step.change(ann.doc);
    const std::vector<RecordedChange> written = ann.RecordsAfter(from);
    // Has to hold before written[0] is read.
    ASSERT_EQ(written.size(), 1u) << step.what;
    EXPECT_EQ(written[0].kind, step.kind) << step.what;
    // Moves on to the end of the journal so that the next step sees its own record alone.
    from = ann.journal.size();
    // Its own state folded it at once, and shows what the collection shows.
    EXPECT_EQ(Describe(ann.state), Describe(ann.doc)) << step.what;
  }
  // Another computer reading the journal sees the same, whatever it saw before.
  SharedState elsewhere;
  // Reads from the start, with the records RecordCollection wrote, as a computer new to the folder
  // would.
  ShareFeed(elsewhere, kIndex.Key()).Feed("journal-000000000000000a.stwj", 0, ann.journal);
  EXPECT_EQ(Describe(elsewhere), Describe(ann.doc));
  ann.doc.ClearAllLists();
  EXPECT_EQ(ann.RecordsAfter(from).at(0).kind, Kind::kAllCleared);
  EXPECT_EQ(Describe(ann.state), Describe(ann.doc));
}

// Starts from a collection with content that was never shared. Recording it gives lists and items
// new identities, yet its serialized form stays the same and the private item stays out of the
// journal.
TEST(ShareRecorder, SharingACollectionRecordsItAsItIsWithFreshIdentities) {
  CSTWDoc doc;
  doc.OnNewDocument();
  doc.InsertAtTop(0, "older");
  doc.InsertAtTop(0, "newer", kItemFlagsNone, {"<i>n</i>", "{\\rtf1 n}"});
  doc.InsertAtTop(0, "secret", kItemNotForCloud);
  doc.InsertAtTop(1, "C:\\file.txt");
  doc.AddPictureList("Pictures");
  doc.NumberAsInFile();
  // Taken before the identity source is set and the collection recorded, to compare with
  // afterwards.
  const std::string image = doc.Serialize();
  doc.SetIdSource({kAnn, 5000});

  SharedState state;
  std::string journal = ShareJournalStart(kIndex, kAnn, 1);
  StringSink sink(journal);
  ShareRecorder(state, kAnn, sink).RecordCollection(doc);

  EXPECT_EQ(doc.Serialize(), image);
  EXPECT_EQ(journal.find("secret"), std::string::npos);
  EXPECT_EQ(Describe(state), Describe(doc));
  // Every identity must be of this machine. As Describe includes identities and the two texts
  // agree, the document itself carries the new ones as well.
  for (const SharedList& list : state.Lists()) {
    EXPECT_EQ(list.id.machine, kAnn);
    for (const SharedItem* item : state.Items(list.id)) EXPECT_EQ(item->id.machine, kAnn);
  }
  const JournalContents read = ReadJournal(journal);
  // Three lists, then three captures: "older", "newer" and the file path. The private item would
  // be the seventh record. The lists come first.
  ASSERT_EQ(read.changes.size(), 3u + 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read.changes[i].kind, RecordedChange::Kind::kListAdded);
  EXPECT_TRUE(doc.IsLocalOnly(0, 0));
  // Later identities and stamps come after the ones the sharing used.
  EXPECT_GT(doc.IdSource().Tick(), read.changes.back().stamp);
}

}  // namespace
}  // namespace stw
