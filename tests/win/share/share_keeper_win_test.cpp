// A shared collection on Wine's real files: computers in one process, each
// with its own collection, machine, journals folder and copy of the shared
// folder; the test is the sync service that copies files between the copies
// (whole, cut inside a record, as a conflict copy, damaged).

#include "share/share_keeper_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/wide_text_win.h"
#include "share/share_names.h"
#include "store/journal_format.h"
#include "store/journal_naming.h"
#include "../store/journal_test_folder_win.h"

namespace stw {
namespace {

using testing::ReadOpenFile;

// A journal's file name is made from its computer's number, so computers that share a folder need
// different ones.
constexpr std::uint64_t kMachineA = 0xA1;
constexpr std::uint64_t kMachineB = 0xB2;
constexpr std::uint64_t kMachineC = 0xC3;
constexpr std::uint64_t kMachineD = 0xD4;
// Long enough for a loaded machine; the figure printed is what counts.
constexpr DWORD kPatienceMs = 10000;

// Empties the folder depth first, since RemoveDirectoryW takes only an empty one. A folder that
// does not exist is no error: the search fails, the removal fails, and both are ignored, which
// SetUp relies on when there is nothing left over.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // Every folder lists itself and its parent; following them would recurse without end and
      // delete outside the tree.
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    // Closed before the removal below, because an open search keeps the folder in use.
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

// Names without their path, subfolders left out, in whatever order the file system gives them. A
// missing folder gives an empty list.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// Writes the file the way a sync service puts a new version in place.
void WriteAll(const std::wstring& path, const std::string& bytes) {
  // CREATE_ALWAYS empties the file first, so a shorter version leaves no tail of the longer one
  // behind.
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Runs the thread's messages (the watcher's word arrives as one) until
// `done` holds or the patience runs out.
template <class Done>
bool PumpUntil(Done done, DWORD timeout_ms = kPatienceMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // Unsigned subtraction stays right when the tick count wraps to 0 during the wait.
    if (GetTickCount() - start > timeout_ms) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Sleeps until a message comes, but at most 10 ms, so that `done` is also tested again when it
    // depends on something other than a message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

// Runs the thread's messages for a while, whatever comes.
void PumpFor(DWORD ms) {
  // The condition never holds, so the whole time passes; the false it returns is expected.
  PumpUntil([] { return false; }, ms);
}

// One computer: its collection, recovery journal and shared-folder keeper.
struct Computer {
  // The recovery journal's callback answers false to whatever it is asked, so no test stops for a
  // question. The share keeper's callback collects the notices that the tests compare.
  Computer(const std::wstring& journals, std::uint64_t machine)
      : recovery(doc, journals, machine, [](const std::string&) { return false; }),
        share(doc, recovery, journals, machine, [this](const std::string& text) { notices.push_back(text); }) {
    // The document is made new before the keeper is told that one has started.
    doc.OnNewDocument();
    share.OnDocumentStarted();
  }
  // Runs while all the members still exist; they are destroyed only after this body.
  ~Computer() { share.OnExit(); }

  // Opens the shared collection at `path` as the template does.
  void Open(const std::string& path) {
    // A failed ASSERT leaves only this function, not the test that called it. An empty result from
    // Open means success; otherwise it holds the message for the user.
    ASSERT_TRUE(share.Holds(path));
    ASSERT_EQ(share.Open(doc, path), std::nullopt);
    share.OnDocumentStarted();
  }

  std::vector<std::string> Items(int list) const {
    const ClipList& items = doc.List(list);
    return {items.begin(), items.end()};
  }
  // The count is tested first, so a list that has not arrived yet gives false and is not asked for
  // its items. The comparison is exact: order, duplicates and extra items all count.
  bool Shows(int list, const std::vector<std::string>& items) const {
    return doc.ListCount() > list && Items(list) == items;
  }

  // The order of these members matters: they are built from the top and destroyed from the bottom.
  // `recovery` refers to `doc`, and `share` to `doc`, `recovery` and, through its callback,
  // `notices`.
  CSTWDoc doc;
  std::vector<std::string> notices;
  JournalKeeper recovery;
  ShareKeeper share;
};

class ShareKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = std::wstring(temp) + L"stw_share_" + Widen(name);
    RemoveTree(root_);
    ASSERT_TRUE(CreateDirectoryW(root_.c_str(), nullptr));
    // "a" and "b" are two copies of the shared folder, which only Sync or a test's own writes
    // connect. The journals folders are each computer's own and are never synced.
    for (const wchar_t* sub : {L"a", L"b", L"journals_a", L"journals_b"}) {
      ASSERT_TRUE(CreateDirectoryW((root_ + L"\\" + sub).c_str(), nullptr));
    }
  }
  void TearDown() override { RemoveTree(root_); }

  std::wstring Folder(const wchar_t* sub) const { return root_ + L"\\" + sub; }
  std::string FolderA() const { return Narrow(Folder(L"a")); }
  std::string FolderB() const { return Narrow(Folder(L"b")); }

  // The sync service: each file of one copy of the folder that the other
  // lacks, or holds an older (shorter) version of, goes across.
  void Sync(const wchar_t* from, const wchar_t* to) {
    for (const std::wstring& name : FilesIn(Folder(from))) {
      const std::string bytes = ReadOpenFile(Folder(from) + L"\\" + name);
      // Journals grow by appending, so the longer file counts as the newer. A file of the same
      // length is not copied even if its bytes differ, which the test with the damaged journal
      // depends on.
      if (bytes.size() > ReadOpenFile(Folder(to) + L"\\" + name).size()) WriteAll(Folder(to) + L"\\" + name, bytes);
    }
  }
  static std::wstring JournalName(std::uint64_t machine) { return Widen(ShareJournalFileName(machine)); }

  // Computer A shares a collection with "first" and "second" in folder a;
  // computer B opens its copy in folder b.
  void ShareBetweenTwo(Computer& a, Computer& b) {
    // Each insert goes to the top, so the list reads "second", "first".
    a.doc.InsertAtTop(0, "first");
    a.doc.InsertAtTop(0, "second");
    ASSERT_EQ(a.share.ShareIn(FolderA()), std::nullopt);
    Sync(L"a", L"b");
    b.Open(FolderB());
    ASSERT_TRUE(b.Shows(0, {"second", "first"}));
    // Gives a late message time to arrive, as a notice that came after the check would go unseen.
    PumpFor(200);
    EXPECT_EQ(b.notices, std::vector<std::string>{}) << "what the folder held at the open is no news";
  }

  std::wstring root_;
};

TEST_F(ShareKeeperTest, SharingWritesTheIndexAndThisComputersJournalAndOpensAgainByFolderOrIndex) {
  {
    // The block ends this computer before the loop below opens the same folder with the same
    // machine number and journals.
    Computer a(Folder(L"journals_a"), kMachineA);
    // The name without folder and extension, "Work clips", becomes both the title and the name of
    // the index file checked below.
    a.doc.SetPathName("C:\\clips\\Work clips.swk");
    a.doc.InsertAtTop(0, "kept");
    a.doc.InsertAtTop(1, "C:\\report.txt");
    // A new document has lists 0 and 1 already, so this one becomes list 2.
    a.doc.AddTextList("Snippets");
    a.doc.InsertAtTop(2, "snippet");
    // Set on purpose, so that the unmodified state checked below must come from the sharing.
    a.doc.SetModifiedFlag();
    ASSERT_EQ(a.share.ShareIn(FolderA()), std::nullopt);
    EXPECT_TRUE(a.share.Sharing());
    EXPECT_EQ(a.doc.GetTitle(), "Work clips");
    EXPECT_EQ(a.doc.GetPathName(), FolderA());
    EXPECT_FALSE(a.doc.IsModified());
    const std::vector<std::wstring> files = FilesIn(Folder(L"a"));
    EXPECT_NE(std::find(files.begin(), files.end(), L"Work clips.stwshare"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), JournalName(kMachineA)), files.end());
    // Every change is appended, and none makes the collection need a save.
    const std::size_t before = ReadOpenFile(Folder(L"a") + L"\\" + JournalName(kMachineA)).size();
    a.doc.InsertAtTop(0, "after sharing");
    EXPECT_FALSE(a.doc.IsModified());
    // Read straight after the insert with no messages run between, so the change has to be in the
    // file when InsertAtTop returns.
    EXPECT_GT(ReadOpenFile(Folder(L"a") + L"\\" + JournalName(kMachineA)).size(), before);
    // An empty result would mean success; value_or turns it into "", which then fails the
    // comparison instead of being dereferenced.
    EXPECT_EQ(a.share.ShareIn(FolderA()).value_or(""),
              "This folder holds a shared collection already; open it with File > Open.");
  }
  // Folder, folder with a trailing backslash, and index file must all lead to the same collection,
  // with the plain folder as its path.
  for (const std::string& path : {FolderA(), FolderA() + "\\", FolderA() + "\\Work clips.stwshare"}) {
    SCOPED_TRACE(path);
    Computer again(Folder(L"journals_a"), kMachineA);
    again.Open(path);
    EXPECT_EQ(again.doc.GetTitle(), "Work clips");
    EXPECT_EQ(again.doc.GetPathName(), FolderA());
    ASSERT_EQ(again.doc.ListCount(), 3);
    EXPECT_EQ(again.Items(0), (std::vector<std::string>{"after sharing", "kept"}));
    EXPECT_EQ(again.Items(1), (std::vector<std::string>{"C:\\report.txt"}));
    EXPECT_EQ(again.doc.Name(2), "Snippets");
    EXPECT_EQ(again.Items(2), (std::vector<std::string>{"snippet"}));
  }
}

TEST_F(ShareKeeperTest, WhatIsNoSharedCollectionIsNotHeld) {
  Computer a(Folder(L"journals_a"), kMachineA);
  WriteAll(Folder(L"b") + L"\\plain.swk", "");
  // An existing folder without an index, a plain collection file, and a path that does not exist.
  for (const std::string& path : {FolderA(), FolderB() + "\\plain.swk", Narrow(root_) + "\\missing"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(a.share.Holds(path));
  }
  EXPECT_EQ(a.share.ShareIn(Narrow(root_) + "\\missing").value_or(""),
            "Choose an existing folder to share the collection in.");
  EXPECT_FALSE(a.share.Sharing());
}

TEST_F(ShareKeeperTest, AnotherComputersChangesAppearSoonAfterItsJournalArrives) {
  Computer a(Folder(L"journals_a"), kMachineA);
  Computer b(Folder(L"journals_b"), kMachineB);
  ShareBetweenTwo(a, b);
  b.doc.InsertAtTop(0, "from b");
  b.doc.RenameList(1, "Paths");
  // With "from b" on top the list is "from b", "second", "first", so index 2 is the last.
  b.doc.RemoveItem(0, 2);  // "first"

  const auto arrived = std::chrono::steady_clock::now();
  Sync(L"b", L"a");
  ASSERT_TRUE(PumpUntil([&] { return a.Shows(0, {"from b", "second"}); })) << ::testing::PrintToString(a.Items(0));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - arrived).count();
  std::printf("another computer's change shown %.3f s after its journal arrived\n", seconds);
  EXPECT_EQ(a.doc.Name(1), "Paths");
  EXPECT_EQ(a.share.LastNotice(), "Changes from another computer arrived.");
  // An insert, a rename and a removal came in one journal and give one notice, not three.
  EXPECT_EQ(a.notices, std::vector<std::string>{"Changes from another computer arrived."});

  // And back: a's change reaches b the same way.
  a.doc.InsertAtTop(0, "from a");
  Sync(L"a", L"b");
  ASSERT_TRUE(PumpUntil([&] { return b.Shows(0, {"from a", "from b", "second"}); }));
}

TEST_F(ShareKeeperTest, AHalfWrittenRecordIsReadOnceTheRestArrives) {
  Computer a(Folder(L"journals_a"), kMachineA);
  Computer b(Folder(L"journals_b"), kMachineB);
  ShareBetweenTwo(a, b);
  b.doc.InsertAtTop(0, "whole");
  // The journal's length where the second insert's bytes begin, so the cut below falls inside
  // them: with lengths of 200 and 260 the file would end at 230.
  const std::size_t whole = ReadOpenFile(Folder(L"b") + L"\\" + JournalName(kMachineB)).size();
  b.doc.InsertAtTop(0, "cut inside its record");
  const std::string journal = ReadOpenFile(Folder(L"b") + L"\\" + JournalName(kMachineB));
  const std::wstring arrived = Folder(L"a") + L"\\" + JournalName(kMachineB);

  WriteAll(arrived, journal.substr(0, whole + (journal.size() - whole) / 2));
  ASSERT_TRUE(PumpUntil([&] { return a.Shows(0, {"whole", "second", "first"}); }));
  // The first item shows at once; the extra time would bring out a late notice about damage or a
  // piece of the cut record.
  PumpFor(1500);
  EXPECT_TRUE(a.Shows(0, {"whole", "second", "first"}));
  // The one notice is for "whole".
  EXPECT_TRUE(a.notices.size() == 1) << "a cut record is no damage: " << ::testing::PrintToString(a.notices);

  WriteAll(arrived, journal);
  ASSERT_TRUE(PumpUntil([&] { return a.Shows(0, {"cut inside its record", "whole", "second", "first"}); }));
}

TEST_F(ShareKeeperTest, AConflictCopyIsMergedAndLeftInPlace) {
  Computer a(Folder(L"journals_a"), kMachineA);
  Computer b(Folder(L"journals_b"), kMachineB);
  ShareBetweenTwo(a, b);
  b.doc.InsertAtTop(0, "older version");
  // The newer bytes are these with one more insert appended, so "older version" stands in both
  // files. The exact list expected below shows that it is merged once.
  const std::string older = ReadOpenFile(Folder(L"b") + L"\\" + JournalName(kMachineB));
  b.doc.InsertAtTop(0, "only in the copy");
  const std::string newer = ReadOpenFile(Folder(L"b") + L"\\" + JournalName(kMachineB));
  // The sync service kept the older version under the journal's name and
  // put the newer one beside it.
  const std::wstring copy = L"journal-" + Widen(HexDigits(kMachineB)) + L".sync-conflict-20270103-101500-ABCDEFG.stwj";
  WriteAll(Folder(L"a") + L"\\" + JournalName(kMachineB), older);
  WriteAll(Folder(L"a") + L"\\" + copy, newer);
  ASSERT_TRUE(PumpUntil([&] {
    return a.Shows(0, {"only in the copy", "older version", "second", "first"});
  })) << ::testing::PrintToString(a.Items(0));
  const std::vector<std::wstring> files = FilesIn(Folder(L"a"));
  // Merging reads the copy but does not delete or rename it.
  EXPECT_NE(std::find(files.begin(), files.end(), copy), files.end());
}

TEST_F(ShareKeeperTest, JournalsThatCannotBeReadAreNamedInOneMessageAndTheRestStillMerges) {
  Computer a(Folder(L"journals_a"), kMachineA);
  Computer b(Folder(L"journals_b"), kMachineB);
  ShareBetweenTwo(a, b);
  b.doc.InsertAtTop(0, "before the damage");
  b.doc.InsertAtTop(0, "DAMAGED-HERE");
  b.doc.InsertAtTop(0, "after the damage");
  std::string damaged = ReadOpenFile(Folder(L"b") + L"\\" + JournalName(kMachineB));
  // Flips one bit, turning "D" into "d". The length stays the same, so only the content can give
  // the damage away.
  damaged[damaged.find("DAMAGED-HERE")] ^= 0x20;
  {
    // A third computer, whose journal is whole.
    Computer c(Folder(L"journals_b"), kMachineC);
    Sync(L"a", L"b");
    c.Open(FolderB());
    c.doc.InsertAtTop(1, "C:\\from c.txt");
  }
  WriteAll(Folder(L"a") + L"\\" + JournalName(kMachineB), damaged);
  // A fourth computer runs a later version of the program.
  JournalHeader newer;
  // Only a journal's start is written, with no records: the version number alone must be enough to
  // have it refused and named.
  newer.version = kJournalVersion + 1;
  newer.machine = kMachineD;
  newer.collection = "a later key";
  WriteAll(Folder(L"a") + L"\\" + JournalName(kMachineD), EncodeJournalStart(newer));
  // Brings over c's journal, which folder a lacks. The whole journal of b is exactly as long as
  // the damaged one, so Sync leaves the damaged one in place.
  Sync(L"b", L"a");
  a.share.LookNow();
  // Tells the message about unreadable journals from the ordinary notice that changes arrived.
  const auto names_them = [](const std::string& notice) { return notice.find("cannot be read") != std::string::npos; };
  // Waits for both, as c's item and the message need not come in the same look.
  ASSERT_TRUE(PumpUntil(
      [&] { return a.Shows(1, {"C:\\from c.txt"}) && std::any_of(a.notices.begin(), a.notices.end(), names_them); }));
  // From the damaged journal only what stands before the damage is taken: "after the damage" is
  // missing although its own bytes are whole.
  EXPECT_TRUE(a.Shows(0, {"before the damage", "second", "first"})) << ::testing::PrintToString(a.Items(0));
  const std::string told = *std::find_if(a.notices.begin(), a.notices.end(), names_them);
  EXPECT_NE(told.find(ShareJournalFileName(kMachineB) + " (damaged)"), std::string::npos) << told;
  EXPECT_NE(told.find(ShareJournalFileName(kMachineD) + " (written by a newer version of Stashwick)"),
            std::string::npos)
      << told;
  EXPECT_EQ(told.find(ShareJournalFileName(kMachineC)), std::string::npos) << told;
  EXPECT_EQ(std::count_if(a.notices.begin(), a.notices.end(), names_them), 1)
      << "both named in one message: " << ::testing::PrintToString(a.notices);

  // Once: more looks at the same damage tell nothing new.
  const std::size_t notices = a.notices.size();
  a.doc.InsertAtTop(0, "more");
  a.share.LookNow();
  // Long enough for a repeated message to show up before the count is compared.
  PumpFor(1500);
  EXPECT_EQ(a.notices.size(), notices);
}

TEST_F(ShareKeeperTest, APrivateItemNeverReachesTheFolderAndComesBackAtTheNextOpen) {
  {
    Computer a(Folder(L"journals_a"), kMachineA);
    // One private item from before the sharing and one from after it, since the first could leak
    // through what ShareIn writes and the second through a later append.
    a.doc.InsertAtTop(0, "PRIVATE-BEFORE", kItemNotForCloud);
    a.doc.InsertAtTop(0, "shared before");
    ASSERT_EQ(a.share.ShareIn(FolderA()), std::nullopt);
    a.doc.InsertAtTop(0, "PRIVATE-AFTER", kItemNotForCloud);
    a.doc.InsertAtTop(0, "shared after");
    // The list is "shared after", "PRIVATE-AFTER", "shared before", "PRIVATE-BEFORE", so index 1
    // is the private item added last. Editing it must not make it shared.
    a.doc.ReplaceItem(0, 1, "PRIVATE-EDITED");
    EXPECT_TRUE(a.doc.IsLocalOnly(0, 1));
  }
  for (const std::wstring& name : FilesIn(Folder(L"a"))) {
    // Looks through every file in the folder, the index as well as the journal. The three private
    // texts start with the same word, so one search covers them.
    const std::string bytes = ReadOpenFile(Folder(L"a") + L"\\" + name);
    EXPECT_EQ(bytes.find("PRIVATE"), std::string::npos) << Narrow(name);
  }
  Computer again(Folder(L"journals_a"), kMachineA);
  again.Open(FolderA());
  const std::vector<std::string> items = again.Items(0);
  EXPECT_NE(std::find(items.begin(), items.end(), "PRIVATE-EDITED"), items.end()) << ::testing::PrintToString(items);
  EXPECT_NE(std::find(items.begin(), items.end(), "PRIVATE-BEFORE"), items.end()) << ::testing::PrintToString(items);
  EXPECT_NE(std::find(items.begin(), items.end(), "shared after"), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), "shared before"), items.end());
  // With the four found above this rules out duplicates and the text from before the edit. The
  // order is left open.
  EXPECT_EQ(items.size(), 4u);

  // Another computer sees only what was shared.
  Sync(L"a", L"b");
  Computer b(Folder(L"journals_b"), kMachineB);
  b.Open(FolderB());
  EXPECT_EQ(b.Items(0), (std::vector<std::string>{"shared after", "shared before"}));
}

TEST_F(ShareKeeperTest, SaveAsWritesAPlainCollectionAndSharingEnds) {
  Computer a(Folder(L"journals_a"), kMachineA);
  a.doc.InsertAtTop(0, "kept");
  ASSERT_EQ(a.share.ShareIn(FolderA()), std::nullopt);
  const std::string plain = Narrow(root_) + "\\plain.swk";
  // The steps of a Save As in their order: write the file, give the document its new path, then
  // tell the keeper.
  ASSERT_EQ(a.doc.WriteToFile(plain), FileStatus::kOk);
  a.doc.SetPathName(plain);
  a.share.OnDocumentSaved();
  EXPECT_FALSE(a.share.Sharing());
  // Measured after the sharing has ended, so that the comparison below sees only what the next
  // insert does.
  const std::size_t journal = ReadOpenFile(Folder(L"a") + L"\\" + JournalName(kMachineA)).size();
  a.doc.InsertAtTop(0, "after the save");
  // While shared, a change went into the journal and left the document unmodified; now it needs a
  // save again.
  EXPECT_TRUE(a.doc.IsModified());
  EXPECT_EQ(ReadOpenFile(Folder(L"a") + L"\\" + JournalName(kMachineA)).size(), journal);
}

}  // namespace
}  // namespace stw
