// The journal keeper with real files: a run that ends without a clean exit
// leaves a journal; the next start of the collection offers its changes
// back; Save, dropped changes and a clean exit end it.

#include "store/journal_keeper_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/wide_text_win.h"
#include "framework/document_files.h"
#include "framework/handles_win.h"
#include "journal_test_folder_win.h"
#include "store/journal_format.h"
#include "store/journal_naming.h"

namespace stw {
namespace {

// Every ProgramRun hands its keeper this same value, so successive runs look like the same
// computer. The last test compares the ids of new items against it.
constexpr std::uint64_t kMachine = 0x5157;
const char kQuestionStart[] = "Stashwick was not closed properly. Restore the ";

// One run of the program: its collection and its keeper.
struct ProgramRun {
  // The question callback captures `this` to fill `asked`, so a ProgramRun must stay at the
  // address where it was built. Tests that need to end a run early hold it in a unique_ptr or an
  // inner block instead of moving it.
  explicit ProgramRun(const std::wstring& folder, bool answer)
      : keeper(doc, folder, kMachine, [this, answer](const std::string& question) {
          asked.push_back(question);
          return answer;
        }) {}

  // Opens the collection at `path` (a fresh one for ""), as File Open and
  // the command line do.
  void Start(const std::string& path) {
    // The new document comes first in both cases. With an empty path it is what the keeper starts
    // on, with a real path the open then loads over it.
    doc.OnNewDocument();
    if (!path.empty()) {
      // A failed ASSERT here leaves only Start, so the calling test goes on and the keeper is not
      // started.
      ASSERT_EQ(OpenDocumentFromFile(doc, path), std::nullopt);
    }
    // This comes last because the document must already have its path and items. The restore
    // question is asked inside this call, which is why tests can look at `asked` as soon as Start
    // returns.
    keeper.OnDocumentStarted();
  }

  std::vector<std::string> Items(int list) const {
    const ClipList& items = doc.List(list);
    return {items.begin(), items.end()};
  }

  // The order of these members matters. The keeper is built from `doc` and its callback writes to
  // `asked`, so both are declared before it and are destroyed after it.
  CSTWDoc doc;
  std::vector<std::string> asked;
  JournalKeeper keeper;
};

// Stands between the collection and its journal and notes, at each step of a
// save that the journal hears of, what a kill at that moment would leave.
class KillPoints : public ChangeRecorder {
 public:
  KillPoints(ChangeRecorder& journal, std::function<void(const char* step)> note)
      : journal_(journal), note_(std::move(note)) {}
  void Record(const RecordedChange& change) override { journal_.Record(change); }
  void RecordSaving(const std::string& path, const WrittenFile& file) override {
    note_("the new file written, before the journal heard of it");
    journal_.RecordSaving(path, file);
    note_("the journal told, before the new file replaced the old");
  }

 private:
  ChangeRecorder& journal_;
  std::function<void(const char*)> note_;
};

// Every file of the test's folder as it is at one moment, its bytes and its
// time: what a kill then leaves on the disk, since the journal's writes are
// in the system's cache.
struct FileState {
  std::string bytes;
  FILETIME written{};
};
using DiskState = std::map<std::wstring, FileState>;

class JournalKeeperTest : public testing::JournalFolderTest {
 protected:
  void SetUp() override {
    // The base SetUp sets folder_, which PathOf needs on the next line.
    JournalFolderTest::SetUp();
    collection_ = Narrow(PathOf(L"clips.swk"));
    CSTWDoc saved;
    saved.OnNewDocument();
    saved.InsertAtTop(0, "saved before");
    saved.InsertAtTop(1, "C:\\saved.txt");
    ASSERT_EQ(SaveDocumentToFile(saved, collection_), std::nullopt);
  }

  // Journals set aside are counted here too, since their names end in .stwj as well. An empty
  // result therefore means that neither an active nor a kept journal is left.
  std::vector<std::wstring> Journals() const {
    std::vector<std::wstring> journals;
    for (const std::wstring& name : Entries()) {
      if (name.ends_with(L".stwj")) journals.push_back(name);
    }
    return journals;
  }
  std::vector<std::wstring> KeptJournals() const {
    std::vector<std::wstring> kept;
    for (const std::wstring& name : Journals()) {
      if (name.find(L".kept-") != std::wstring::npos) kept.push_back(name);
    }
    return kept;
  }

  // A run that copies texts and then dies: its keeper never sees an exit.
  void CrashAfterCopies(const std::string& path, int copies) {
    // The run is destroyed at the end of this function without OnExit, OnDocumentSaved or
    // OnChangesDropped having been called, and with its document still changed. That stands for
    // the crash.
    auto run = std::make_unique<ProgramRun>(folder_, true);
    run->Start(path);
    for (int i = 1; i <= copies; ++i) run->doc.InsertAtTop(0, "copy " + std::to_string(i));
  }

  DiskState Snapshot() const {
    DiskState state;
    for (const std::wstring& name : Entries()) {
      WIN32_FILE_ATTRIBUTE_DATA data{};
      GetFileAttributesExW(PathOf(name).c_str(), GetFileExInfoStandard, &data);
      state[name] = {Read(PathOf(name)), data.ftLastWriteTime};
    }
    return state;
  }
  void Restore(const DiskState& state) const {
    RemoveFolder();
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    for (const auto& [name, file] : state) {
      Write(PathOf(name), file.bytes);
      UniqueFile written(CreateFileW(PathOf(name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
      ASSERT_TRUE(written && SetFileTime(written.get(), nullptr, nullptr, &file.written));
    }
  }
  std::vector<std::wstring> Temporaries() const {
    std::vector<std::wstring> found;
    for (const std::wstring& name : Entries()) {
      if (name.find(L".swk.tmp") != std::wstring::npos) found.push_back(name);
    }
    return found;
  }

  // Builds the list as InsertAtTop leaves it, newest first and then the older items. Copies(2,
  // {"saved before"}) gives "copy 2", "copy 1", "saved before".
  static std::vector<std::string> Copies(int count, std::vector<std::string> then) {
    std::vector<std::string> items;
    for (int i = count; i >= 1; --i) items.push_back("copy " + std::to_string(i));
    items.insert(items.end(), then.begin(), then.end());
    return items;
  }

  std::string collection_;
};

TEST_F(JournalKeeperTest, YesRestoresTheCopiesOfARunThatDiedOntoTheSavedCollection) {
  CrashAfterCopies(collection_, 30);
  auto next = std::make_unique<ProgramRun>(folder_, true);
  next->Start(collection_);
  ASSERT_EQ(next->asked.size(), 1u);
  // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
  // text following "after " is left unchecked.
  EXPECT_EQ(next->asked[0].rfind(std::string(kQuestionStart) + "30 changes made to clips.swk after ", 0), 0u)
      << next->asked[0];
  EXPECT_EQ(next->Items(0), Copies(30, {"saved before"}));
  EXPECT_EQ(next->Items(1), std::vector<std::string>{"C:\\saved.txt"});
  EXPECT_TRUE(next->doc.IsModified());
  EXPECT_EQ(next->doc.GetPathName(), collection_);

  // The restored journal goes on: a second crash loses neither set.
  next->doc.InsertAtTop(0, "after the restore");
  // Ends the second run without a clean exit, before the third one opens the same collection.
  next.reset();
  ProgramRun third(folder_, true);
  third.Start(collection_);
  EXPECT_EQ(third.asked.size(), 1u);
  EXPECT_EQ(third.Items(0).front(), "after the restore");
  // 32 is the 30 copies, "after the restore" and "saved before". A journal that held only the
  // newer change would give 2.
  EXPECT_EQ(third.Items(0).size(), 32u);
}

TEST_F(JournalKeeperTest, ACollectionOpenedByARelativePathHasTheJournalOfItsFullPath) {
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  // The current directory belongs to the whole process, so it is put back before the next run
  // starts. That run opens the same file by its full path and must still find the journal.
  ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
  CrashAfterCopies("clips.swk", 2);
  SetCurrentDirectoryW(before);
  ProgramRun next(folder_, true);
  next.Start(collection_);
  ASSERT_EQ(next.asked.size(), 1u);
  EXPECT_EQ(next.Items(0), Copies(2, {"saved before"}));
}

TEST_F(JournalKeeperTest, YesRestoresAnUntitledCollectionStartedPlainly) {
  CrashAfterCopies("", 30);
  ProgramRun next(folder_, true);
  next.Start("");
  ASSERT_EQ(next.asked.size(), 1u);
  EXPECT_EQ(next.asked[0].rfind(std::string(kQuestionStart) + "30 changes made to Untitled after ", 0), 0u);
  EXPECT_EQ(next.Items(0), Copies(30, {}));
  EXPECT_TRUE(next.doc.IsModified());
}

TEST_F(JournalKeeperTest, NoKeepsTheJournalAsideAndAsksNoMore) {
  CrashAfterCopies(collection_, 3);
  {
    // This run answers no, so the three copies stay out of the list and the document counts as
    // unmodified.
    ProgramRun next(folder_, false);
    next.Start(collection_);
    EXPECT_EQ(next.asked.size(), 1u);
    EXPECT_EQ(next.Items(0), std::vector<std::string>{"saved before"});
    EXPECT_FALSE(next.doc.IsModified());
    next.keeper.OnExit();
  }
  ASSERT_EQ(KeptJournals().size(), 1u);
  // Setting the journal aside must not damage it: all three changes can still be read from the
  // kept file.
  EXPECT_EQ(ReadJournal(Read(PathOf(KeptJournals()[0]))).changes.size(), 3u);
  // This run would answer yes, so an empty `asked` shows that the kept journal is not offered
  // again.
  ProgramRun third(folder_, true);
  third.Start(collection_);
  EXPECT_TRUE(third.asked.empty());
}

TEST_F(JournalKeeperTest, WhenTheFileChangedSinceTheChangesGoIntoANewUntitledCollection) {
  CrashAfterCopies(collection_, 5);
  {
    // Another document overwrites the collection after the crash, so the journal's changes no
    // longer belong to the contents of the file.
    CSTWDoc other;
    other.OnNewDocument();
    other.InsertAtTop(0, "written by someone else");
    ASSERT_EQ(SaveDocumentToFile(other, collection_), std::nullopt);
  }
  ProgramRun next(folder_, true);
  next.Start(collection_);
  ASSERT_EQ(next.asked.size(), 1u);
  EXPECT_EQ(next.doc.GetPathName(), "");
  EXPECT_EQ(next.doc.GetTitle(), "Untitled");
  // Neither "saved before" nor the other writer's text appears, because the five copies are
  // replayed onto an empty collection.
  EXPECT_EQ(next.Items(0), Copies(5, {}));
  EXPECT_TRUE(next.doc.IsModified());
  EXPECT_EQ(KeptJournals().size(), 1u);
  // The new collection has its journal: a crash now loses nothing either.
  EXPECT_EQ(ReadJournalOf(Read(PathOf(L"Untitled.stwj")), "").changes.size(), 5u);
}

TEST_F(JournalKeeperTest, SaveEndsTheJournalAndTheNextOneReplaysOntoTheSavedFile) {
  {
    ProgramRun run(folder_, true);
    run.Start(collection_);
    run.doc.InsertAtTop(0, "one");
    run.doc.InsertAtTop(0, "two");
    const std::wstring journal = run.keeper.JournalPathOf(collection_);
    EXPECT_TRUE(Exists(journal));
    // The file is written first and the keeper is told afterwards. Its journal disappears at that
    // call, and the changes that follow start a new one.
    ASSERT_EQ(SaveDocumentToFile(run.doc, collection_), std::nullopt);
    run.keeper.OnDocumentSaved();
    EXPECT_FALSE(Exists(journal));
    // Items made before the save, changed after it, are found again.
    run.doc.RemoveItem(0, 1);
    run.doc.ReplaceItem(0, 0, "two, edited");
    // After the save the list is "two", "one", "saved before". Removing item 1 leaves "two",
    // "saved before", the edit makes the first "two, edited", and the swap puts "saved before" on
    // top.
    run.doc.SwapItems(0, 0, 1);
  }
  ProgramRun next(folder_, true);
  next.Start(collection_);
  ASSERT_EQ(next.asked.size(), 1u);
  EXPECT_EQ(next.Items(0), (std::vector<std::string>{"saved before", "two, edited"}));
}

TEST_F(JournalKeeperTest, KillsAtEveryStepOfASaveBringEachItemBackOnce) {
  struct Case {
    const char* name;
    std::string started;  // "" for an "Untitled" collection
    std::string saved_to;
  };
  const std::vector<Case> cases = {
      {"Save of a saved collection", collection_, collection_},
      {"Save As of an Untitled collection", "", Narrow(PathOf(L"new.swk"))},
  };
  const DiskState fresh = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restore(fresh);
    std::vector<std::pair<std::string, DiskState>> kills;
    std::vector<std::string> texts;
    {
      ProgramRun run(folder_, true);
      run.Start(c.started);
      run.doc.InsertAtTop(0, "one");
      run.doc.InsertAtTop(0, "two");
      run.doc.ReplaceItem(0, 1, "one, edited");
      run.doc.InsertAtTop(1, "C:\\two.txt");
      texts = run.Items(0);
      KillPoints points(*run.doc.Recorder(), [&](const char* step) { kills.emplace_back(step, Snapshot()); });
      run.doc.SetRecorder(&points);
      kills.emplace_back("before the save", Snapshot());
      ASSERT_EQ(SaveDocumentToFile(run.doc, c.saved_to), std::nullopt);
      kills.emplace_back("the new file in place, before the journal ended", Snapshot());
      run.keeper.OnDocumentSaved();
      kills.emplace_back("the journal ended", Snapshot());
    }
    ASSERT_EQ(kills.size(), 5u);
    for (std::size_t step = 0; step < kills.size(); ++step) {
      SCOPED_TRACE(kills[step].first);
      Restore(kills[step].second);
      const bool saved = step >= 3;
      ProgramRun next(folder_, true);
      next.Start(c.started);
      EXPECT_TRUE(KeptJournals().empty());
      if (!saved) {
        // The changes come back onto the collection they were made to.
        ASSERT_EQ(next.asked.size(), 1u);
        EXPECT_EQ(next.asked[0].rfind(std::string(kQuestionStart) + "4 changes made to ", 0), 0u) << next.asked[0];
        EXPECT_EQ(next.doc.GetPathName(), c.started);
        EXPECT_EQ(next.Items(0), texts);
        EXPECT_TRUE(next.doc.IsModified());
        if (c.started == c.saved_to) {
          EXPECT_TRUE(Temporaries().empty()) << "what the killed save left beside the file";
        }
        continue;
      }
      // The saved file holds them, once, and no journal offers them again.
      EXPECT_TRUE(next.asked.empty());
      EXPECT_FALSE(next.doc.IsModified());
      ProgramRun reopened(folder_, true);
      reopened.Start(c.saved_to);
      EXPECT_TRUE(reopened.asked.empty());
      EXPECT_EQ(reopened.Items(0), texts);
      EXPECT_EQ(reopened.Items(1).front(), "C:\\two.txt");
      EXPECT_TRUE(Journals().empty());
      EXPECT_TRUE(Temporaries().empty());
    }
  }
}

// The restored changes are all the journal holds: a save made before any
// other change still tells it the new file.
TEST_F(JournalKeeperTest, ASaveRightAfterARestoreKilledAfterItsRenameOffersNothingAgain) {
  CrashAfterCopies(collection_, 3);
  {
    ProgramRun run(folder_, true);
    run.Start(collection_);
    ASSERT_EQ(run.asked.size(), 1u);
    ASSERT_EQ(SaveDocumentToFile(run.doc, collection_), std::nullopt);
  }
  ProgramRun next(folder_, true);
  next.Start(collection_);
  EXPECT_TRUE(next.asked.empty());
  EXPECT_EQ(next.doc.GetPathName(), collection_);
  EXPECT_EQ(next.Items(0), Copies(3, {"saved before"}));
  EXPECT_TRUE(Journals().empty());
}

TEST_F(JournalKeeperTest, NoToTheRestoreThenAFailedOpenLeaveEveryLaterChangeJournaled) {
  Write(PathOf(L"damaged.swk"), std::string(64, 'x'));
  const std::vector<std::string> failing = {Narrow(PathOf(L"missing.swk")), Narrow(PathOf(L"damaged.swk"))};
  const DiskState fresh = Snapshot();
  for (const std::string& other : failing) {
    SCOPED_TRACE(other);
    Restore(fresh);
    CrashAfterCopies(collection_, 2);
    {
      ProgramRun run(folder_, false);
      run.Start(collection_);
      ASSERT_EQ(run.asked.size(), 1u);
      run.doc.InsertAtTop(0, "kept 1");
      // File Open of another collection: "No" to "Save changes to clips.swk?", then the open fails.
      run.keeper.OnChangesDropped();
      ASSERT_NE(OpenDocumentFromFile(run.doc, other), std::nullopt);
      ASSERT_TRUE(run.doc.IsModified());
      run.doc.InsertAtTop(0, "kept 2");
    }
    ProgramRun next(folder_, true);
    next.Start(collection_);
    ASSERT_EQ(next.asked.size(), 1u);
    EXPECT_EQ(next.asked[0].rfind(std::string(kQuestionStart) + "2 changes made to clips.swk", 0), 0u)
        << next.asked[0];
    EXPECT_EQ(next.Items(0), (std::vector<std::string>{"kept 2", "kept 1", "saved before"}));
  }
}

TEST_F(JournalKeeperTest, DroppedChangesGoWithTheDocumentAndACleanExitLeavesNoJournal) {
  ProgramRun run(folder_, true);
  run.Start(collection_);
  run.doc.InsertAtTop(0, "dropped");
  ASSERT_EQ(Journals().size(), 1u);
  // "No" to "Save changes to clips.swk?" before another collection comes.
  run.keeper.OnChangesDropped();
  run.Start("");
  EXPECT_TRUE(Journals().empty());

  // "No" at exit: the collection is still modified when the program ends.
  run.doc.InsertAtTop(0, "dropped at exit");
  ASSERT_EQ(Journals().size(), 1u);
  run.keeper.OnChangesDropped();
  run.keeper.OnExit();
  EXPECT_TRUE(Journals().empty());

  ProgramRun untouched(folder_, true);
  untouched.Start("");
  untouched.keeper.OnExit();
  EXPECT_TRUE(Journals().empty());
}

TEST_F(JournalKeeperTest, AnExitWithUnsavedChangesKeepsTheJournal) {
  {
    ProgramRun run(folder_, true);
    run.Start(collection_);
    run.doc.InsertAtTop(0, "unsaved");
    // The same OnExit call as in the test above, but the document is still modified, so the
    // journal stays and the next start asks.
    run.keeper.OnExit();
  }
  ProgramRun next(folder_, true);
  next.Start(collection_);
  EXPECT_EQ(next.asked.size(), 1u);
}

TEST_F(JournalKeeperTest, AnExitKeepsTheChangesMadeSinceTheUserDroppedTheEarlierOnes) {
  {
    ProgramRun run(folder_, true);
    run.Start(collection_);
    run.doc.InsertAtTop(0, "dropped");
    run.keeper.OnChangesDropped();
    run.doc.InsertAtTop(0, "made after");
    run.keeper.OnExit();
  }
  ProgramRun next(folder_, true);
  next.Start(collection_);
  ASSERT_EQ(next.asked.size(), 1u);
  EXPECT_EQ(next.Items(0), (std::vector<std::string>{"made after", "dropped", "saved before"}));
}

TEST_F(JournalKeeperTest, AJournalItCannotReadIsKeptAsideWithoutAQuestion) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  JournalHeader newer;
  newer.version = kJournalVersion + 1;
  newer.collection = collection_;
  JournalHeader other;
  other.collection = "C:\\somewhere\\else.swk";
  std::string other_bytes = EncodeJournalStart(other);
  // Gives the other collection's journal a real change, so it is not passed over merely for being
  // empty.
  AppendJournalRecord(other_bytes, RecordedChange(RecordedChange::Kind::kAllCleared));
  const std::vector<Case> cases = {
      {"a later version's", EncodeJournalStart(newer)},
      {"another collection's", other_bytes},
      {"garbage", std::string(100, 'g')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's kept journal along with the collection, otherwise the count of
    // one kept journal below would fail from the second case on.
    RemoveFolder();
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    ProgramRun run(folder_, true);
    // The bytes go under the very name the keeper uses for this collection, and before Start,
    // which is when it looks for a journal.
    Write(run.keeper.JournalPathOf(collection_), c.bytes);
    CSTWDoc saved;
    saved.OnNewDocument();
    ASSERT_EQ(SaveDocumentToFile(saved, collection_), std::nullopt);
    run.Start(collection_);
    EXPECT_TRUE(run.asked.empty());
    ASSERT_EQ(KeptJournals().size(), 1u);
    // The kept file must match byte for byte, so a journal that cannot be read is moved aside
    // without being rewritten.
    EXPECT_EQ(Read(PathOf(KeptJournals()[0])), c.bytes);
  }
}

TEST_F(JournalKeeperTest, ItemsMadeHereCarryThisComputersIdentity) {
  ProgramRun run(folder_, true);
  run.Start("");
  run.doc.InsertAtTop(0, "mine");
  EXPECT_EQ(run.doc.List(0).id(0).machine, kMachine);
  EXPECT_GT(run.doc.List(0).id(0).counter, 0u);
}

}  // namespace
}  // namespace stw
