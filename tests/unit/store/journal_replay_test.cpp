// Replaying a journal gives back the collection it was written from: after
// random sequences of every kind of change, and cut at every record, the
// state after that record.

#include "store/journal_replay.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "journal_test_support.h"
#include "store/journal_format.h"
#include "store_test_support.h"

namespace stw {
namespace {

using testing::MemoryJournal;
using testing::State;

// Makes one random change of any kind the collection knows.
class RandomChanges {
 public:
  // A seed repeats its sequence within one build. Calls that draw several values as arguments
  // leave their order to the compiler, so another one may give a different sequence for the same
  // seed.
  explicit RandomChanges(unsigned seed) : random_(seed) {}

  // A call may change nothing, for example when the chosen list is empty, so callers count records
  // and not calls. The document needs at least one list, or the first Pick would divide by zero.
  void MakeOne(CSTWDoc& doc) {
    const int list = Pick(doc.ListCount());
    const int items = doc.ItemCount(list);
    // Seven of the 22 values reach the default and insert an item, while clearing a list comes up
    // about once in 88 calls and clearing all once in 220. The lists therefore grow long enough
    // for removals and swaps to have something to work on.
    switch (Pick(22)) {
      case 0:
        doc.AddTextList(Text());
        break;
      case 20:
        doc.AddPictureList(Text());
        break;
      case 21:
        doc.InsertAtTop(list, Text(), kItemFlagsNone, {Text(), Text()});
        break;
      case 1:
        doc.AddFileList(Text());
        break;
      case 2:
        doc.RenameList(list, Text());
        break;
      case 3:
        if (Pick(4) == 0) doc.ClearList(list);
        break;
      case 4:
        if (Pick(10) == 0) doc.ClearAllLists();
        break;
      case 5:
      case 6:
        if (items > 0) doc.RemoveItem(list, Pick(items));
        break;
      case 7:
      case 8:
        // Pictures are left out because replay skips an edit of one, as a later test shows, while
        // the random test expects that nothing is skipped.
        if (items > 0 && doc.Kind(list) != kPictureList) doc.ReplaceItem(list, Pick(items), Text());
        break;
      case 9:
      case 10:
        // Both positions may be the same, so swapping an item with itself is tried too.
        if (items > 1) doc.SwapItems(list, Pick(items), Pick(items));
        break;
      case 11:
      case 12:
        doc.Append(list, Text(), static_cast<std::uint8_t>(Pick(2)));
        break;
      default:
        doc.InsertAtTop(list, Text(), static_cast<std::uint8_t>(Pick(2)));
        break;
    }
  }

 private:
  // below must be positive. The slight bias of the modulo does not matter here.
  int Pick(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }
  std::string Text() {
    std::string text;
    // Up to 11 bytes of any value, so empty texts, NULs and invalid UTF-8 all pass through the
    // journal.
    for (int n = Pick(12); n > 0; --n) text.push_back(static_cast<char>(Pick(256)));
    return text;
  }

  std::mt19937 random_;
};

// A saved collection with a few items, opened again: the base journals start from.
std::string SavedBase() {
  // A new document already has a text list at 0 and a file list at 1, so the added list is number
  // 2. InsertAtTop puts the newest first, which leaves "another saved text" above "saved text".
  CSTWDoc doc;
  doc.OnNewDocument();
  doc.InsertAtTop(0, "saved text");
  doc.InsertAtTop(0, "another saved text");
  doc.InsertAtTop(1, "C:\\saved.txt");
  doc.AddTextList("Saved list");
  doc.Append(2, "in the third list");
  return doc.Serialize();
}

// Opening the same image twice gives the same identities, so changes recorded on one copy find
// their lists and items in another.
CSTWDoc Opened(const std::string& image) {
  CSTWDoc doc;
  doc.OnNewDocument();
  doc.Deserialize(image);
  return doc;
}

TEST(JournalReplay, RandomChangesReplayedGiveTheCollectionInMemoryAfterEveryRecord) {
  const std::string base = SavedBase();
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CSTWDoc doc = Opened(base);
    // Only the recording document gets this source; the replayed ones below do not. Their states
    // can match only if replay takes new identities from the records.
    doc.SetIdSource({0xA11CE, 1000});
    MemoryJournal journal;
    // The recorder is set after opening, so the journal holds just the changes made on top of the
    // base.
    doc.SetRecorder(&journal);
    RandomChanges changes(seed);
    // The first entry is the state before any record, so states[k] is the state after k records.
    std::vector<std::string> states{State(doc)};
    std::size_t recorded = 0;
    for (int step = 0; step < 60; ++step) {
      changes.MakeOne(doc);
      // One state per record: every change writes exactly one.
      while (recorded < journal.ends.size()) {
        ++recorded;
        states.push_back(State(doc));
      }
    }
    // Fails if a step after the last record changed the document without recording it.
    ASSERT_EQ(states.back(), State(doc));
    const std::size_t header_end = EncodeJournalStart({}).size();
    for (std::size_t k = 0; k <= journal.ends.size(); ++k) {
      // ends holds only the ends of records, so for k = 0 the cut is the length of the bare start.
      const std::size_t cut = k == 0 ? header_end : journal.ends[k - 1];
      const JournalContents read = ReadJournal(std::string_view(journal.bytes).substr(0, cut));
      ASSERT_EQ(read.changes.size(), k);
      // Each prefix is replayed from the base again, so a mistake at one record is reported at
      // that record and not carried over from an earlier round.
      CSTWDoc replayed = Opened(base);
      ASSERT_EQ(JournalReplay::Apply(read.changes, replayed), 0u);
      ASSERT_EQ(State(replayed), states[k]) << "after record " << k;
    }
  }
}

TEST(JournalReplay, ReplayedChangesAreRecordedAgainByTheCollectionsRecorder) {
  CSTWDoc doc = Opened(SavedBase());
  MemoryJournal first;
  doc.SetRecorder(&first);
  RandomChanges changes(7);
  for (int step = 0; step < 50; ++step) changes.MakeOne(doc);

  CSTWDoc replayed = Opened(SavedBase());
  MemoryJournal second;
  replayed.SetRecorder(&second);
  // Apply makes its changes through the document, so the second recorder hears them as it would
  // hear a user's.
  JournalReplay::Apply(ReadJournal(first.bytes).changes, replayed);
  // Stamps differ; the changes themselves are the same.
  std::vector<RecordedChange> a = ReadJournal(first.bytes).changes;
  std::vector<RecordedChange> b = ReadJournal(second.bytes).changes;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    // With the stamps levelled, equality still covers identities, hints, keys, texts and formats.
    a[i].stamp = b[i].stamp = 0;
    EXPECT_EQ(a[i], b[i]) << "record " << i;
  }
}

TEST(JournalReplay, TellsTheObserverOnceThatTheCollectionWasRebuilt) {
  struct Counting : CollectionObserver {
    std::vector<CollectionChange> seen;
    void OnCollectionChanged(const CollectionChange& change) override { seen.push_back(change); }
  } observer;
  CSTWDoc doc = Opened(SavedBase());
  MemoryJournal journal;
  doc.SetRecorder(&journal);
  // Thirty records, so a notice for each change would give thirty entries instead of the single
  // reset expected below.
  for (int i = 0; i < 30; ++i) doc.InsertAtTop(0, "copy " + std::to_string(i));

  CSTWDoc replayed = Opened(SavedBase());
  replayed.SetObserver(&observer);
  JournalReplay::Apply(ReadJournal(journal.bytes).changes, replayed);
  EXPECT_EQ(observer.seen, std::vector<CollectionChange>{{CollectionChange::Kind::kReset}});
  EXPECT_TRUE(replayed.IsModified());
  EXPECT_EQ(replayed.Item(0, 0), "copy 29");
  // The last capture is on top, and the first is pushed down to position 29, still above the saved
  // items.
  EXPECT_EQ(replayed.Item(0, 29), "copy 0");
}

TEST(JournalReplay, OntoAFreshCollectionEveryCaptureLandsInAListOfItsKind) {
  CSTWDoc doc = Opened(SavedBase());
  MemoryJournal journal;
  doc.SetRecorder(&journal);
  doc.InsertAtTop(0, "text into the first list");
  doc.InsertAtTop(2, "text into the saved third list");
  doc.InsertAtTop(1, "C:\\file.txt");
  doc.RemoveItem(0, 2);  // a saved item, which a fresh collection lacks
  // This list is number 3 here but 2 in the fresh collection, which lacks the saved third list.
  // The capture after it still arrives there, because records name lists by identity and not by
  // position.
  doc.AddFileList("Made after the save");
  doc.InsertAtTop(3, "C:\\into the new list.txt");

  CSTWDoc fresh;
  fresh.OnNewDocument();
  const std::size_t skipped = JournalReplay::Apply(ReadJournal(journal.bytes).changes, fresh);
  // Only the removal is skipped, as its item does not exist; a capture whose list is missing is
  // placed in another list instead.
  EXPECT_EQ(skipped, 1u);
  ASSERT_EQ(fresh.ListCount(), 3);
  // The saved third list is unknown here, so its capture goes to the first text list, on top
  // because it was made later.
  EXPECT_EQ(fresh.Item(0, 0), "text into the saved third list");
  EXPECT_EQ(fresh.Item(0, 1), "text into the first list");
  EXPECT_EQ(fresh.Item(1, 0), "C:\\file.txt");
  EXPECT_EQ(fresh.Name(2), "Made after the save");
  EXPECT_EQ(fresh.Item(2, 0), "C:\\into the new list.txt");
}

TEST(JournalReplay, OntoACollectionWithoutPicturesAPictureCaptureMakesItsList) {
  CSTWDoc doc = Opened(SavedBase());
  MemoryJournal journal;
  doc.SetRecorder(&journal);
  // The saved base has no picture list, so this call adds one and thereby writes the journal's
  // first record, the one erased below.
  const int pictures = doc.PictureListForCapture();
  doc.InsertAtTop(pictures, "\x89PNG first");
  doc.InsertAtTop(pictures, "\x89PNG second");
  doc.InsertAtTop(0, "formatted", kItemFlagsNone, {"<b>formatted</b>", "{\\rtf1}"});

  CSTWDoc fresh;
  fresh.OnNewDocument();
  // Only the list's own record is left out: the pictures find a list of their kind.
  std::vector<RecordedChange> changes = ReadJournal(journal.bytes).changes;
  changes.erase(changes.begin());
  // The first picture creates the missing list and the second finds it, so there are three lists
  // and not four.
  EXPECT_EQ(JournalReplay::Apply(changes, fresh), 0u);
  ASSERT_EQ(fresh.ListCount(), 3);
  EXPECT_EQ(testing::Contents(fresh)[2],
            (testing::ListContents{kPictureList, "Pictures Clipboard", {"\x89PNG second", "\x89PNG first"}}));
  ASSERT_NE(fresh.Formats(0, 0), nullptr);
  EXPECT_EQ(*fresh.Formats(0, 0), (ItemFormats{"<b>formatted</b>", "{\\rtf1}"}));
}

TEST(JournalReplay, AnEditOfAPictureIsNeverReplayed) {
  CSTWDoc doc = Opened(SavedBase());
  doc.AddPictureList("Pictures");
  doc.InsertAtTop(3, "\x89PNG");
  // The record is built by hand with the real identities of list and item, so it is skipped for
  // the list's kind and not because the lookup failed.
  RecordedChange edit(RecordedChange::Kind::kReplaced);
  edit.list = doc.ListId(3);
  edit.item = doc.List(3).id(0);
  edit.text = "text";
  EXPECT_EQ(JournalReplay::Apply({edit}, doc), 1u);
  EXPECT_EQ(doc.Item(3, 0), "\x89PNG");
}

TEST(ChangeRecorder, HearsOfEveryChangeBeforeTheObserverSeesIt) {
  struct Watching : CollectionObserver {
    const MemoryJournal* journal = nullptr;
    std::vector<std::size_t> records_when_told;
    void OnCollectionChanged(const CollectionChange&) override { records_when_told.push_back(journal->ends.size()); }
  } observer;
  CSTWDoc doc = Opened(SavedBase());
  MemoryJournal journal;
  observer.journal = &journal;
  doc.SetRecorder(&journal);
  doc.SetObserver(&observer);
  RandomChanges changes(3);
  for (int step = 0; step < 100; ++step) changes.MakeOne(doc);
  // Equal counts rule out a change that is recorded but not announced, or the reverse.
  ASSERT_EQ(observer.records_when_told.size(), journal.ends.size());
  for (std::size_t i = 0; i < observer.records_when_told.size(); ++i) {
    // The notice for change i must already find i + 1 records; told before the recorder, the
    // observer would count only i.
    EXPECT_EQ(observer.records_when_told[i], i + 1) << "change " << i;
  }
}

TEST(ItemIdentity, AFileIsNumberedTheSameAtEveryOpenAndAfterASave) {
  CSTWDoc doc = Opened(SavedBase());
  // Items are numbered from 1 straight through the lists: list 0 holds 1 and 2, so list 1 begins
  // at 3. Lists have their own numbers, which is why list 2 and an item can both carry 2.
  EXPECT_EQ(doc.ListId(2), (ItemId{kFileMachine, 2}));
  EXPECT_EQ(doc.List(0).id(0), (ItemId{kFileMachine, 1}));
  EXPECT_EQ(doc.List(1).id(0), (ItemId{kFileMachine, 3}));
  EXPECT_EQ(State(Opened(SavedBase())), State(doc));

  doc.SetIdSource({42, 500});
  doc.InsertAtTop(1, "C:\\new.txt");
  EXPECT_EQ(doc.List(1).id(0), (ItemId{42, 500}));
  // Replaces 42/500 with the number the item will have when the saved file is opened, so memory
  // and file agree again.
  doc.NumberAsInFile();
  EXPECT_EQ(State(doc), State(Opened(doc.Serialize())));
}

TEST(ItemIdentity, ACollectionTurnedSharedGetsFreshIdentitiesAndKeepsAllElse) {
  CSTWDoc doc = Opened(SavedBase());
  doc.InsertAtTop(0, "formatted", kItemFlagsNone, {"<b>f</b>", ""});
  const std::string image = doc.Serialize();
  doc.SetIdSource({0xABCD, 100});
  doc.NumberFromIdSource();
  // The image is unchanged because identities are not written to it.
  EXPECT_EQ(doc.Serialize(), image);
  std::vector<ItemId> seen;
  for (int list = 0; list < doc.ListCount(); ++list) {
    seen.push_back(doc.ListId(list));
    EXPECT_EQ(doc.FindList(doc.ListId(list)), list);
    for (std::size_t item = 0; item < doc.List(list).size(); ++item) seen.push_back(doc.List(list).id(item));
  }
  // Lists and items are compared together: they draw on one source, so a number may not occur
  // twice even between a list and an item.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].machine, 0xABCDu);
    for (std::size_t k = 0; k < i; ++k) EXPECT_NE(seen[i], seen[k]);
  }
  ASSERT_NE(doc.Formats(0, 0), nullptr);
  EXPECT_EQ(doc.Formats(0, 0)->html, "<b>f</b>");
  // A list added later is found by its identity as the renumbered ones are.
  doc.AddTextList("later");
  EXPECT_EQ(doc.FindList(doc.ListId(doc.ListCount() - 1)), doc.ListCount() - 1);
}

TEST(ItemIdentity, TheClockMovesPastEveryStampItObserves) {
  // The source starts at 100. Observing 50 changes nothing, and Tick hands out 100; after 500 is
  // observed the next is 501. Observing 501 again has no effect, and Next continues with 502, so
  // both draw on the same counter.
  ItemIdSource source(7, 100);
  source.Observe(50);
  EXPECT_EQ(source.Tick(), 100u);
  source.Observe(500);
  EXPECT_EQ(source.Tick(), 501u);
  source.Observe(501);
  EXPECT_EQ(source.Next(), (ItemId{7, 502}));
}

TEST(ItemIdentity, AnItemKeepsItsIdentityThroughMovesAndRemovals) {
  CSTWDoc doc;
  doc.OnNewDocument();
  doc.SetIdSource({9, 1});
  for (const char* text : {"a", "b", "c", "d"}) doc.Append(0, text);
  const ItemId c = doc.List(0).id(2);
  // The order goes from a b c d to a b d c, and after removing the first to b d c, so c moves from
  // 2 to 3 and back to 2.
  doc.SwapItems(0, 2, 3);
  EXPECT_EQ(doc.List(0).id(3), c);
  doc.RemoveItem(0, 0);
  EXPECT_EQ(doc.List(0).id(2), c);
  // The second argument, 0, is not where c stands, and it must be found all the same.
  EXPECT_EQ(doc.List(0).find(c, 0), std::optional<std::size_t>(2));
  EXPECT_EQ(doc.List(0).find({9, 999}, 0), std::nullopt);
}

}  // namespace
}  // namespace stw
