// Private copies under Wine, made by a second process as password managers
// make them: never read, never stored; the cloud-only mark kept with its
// item; copies from ignored programs skipped by the program's file name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "clipboard/copy_privacy.h"
#include "clipboard/copy_privacy_win.h"
#include "clipboard_fixture_win.h"
#include "peer_process_win.h"
#include "store/collection_change.h"

namespace stw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

std::string TempPath(const std::string& name) {
  char temp[MAX_PATH];
  // GetTempPathA ends its result with a backslash, so the name can follow directly.
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + name;
}

// Counts every change the collection reports: a private copy makes none.
struct ChangeCounter : CollectionObserver {
  void OnCollectionChanged(const CollectionChange&) override { ++changes; }
  int changes = 0;
};

class CopyPrivacyWinTest : public ClipboardTest {
 protected:
  void SetUp() override {
    ClipboardTest::SetUp();
    host.doc.SetObserver(&counter);
  }
  void TearDown() override {
    // counter belongs to this class and is destroyed before anything the base class holds, so the
    // document must let go of it first.
    host.doc.SetObserver(nullptr);
    TheIgnoredPrograms().Set({});
    // The peers stay until the clipboard changes: one last copy lets them go.
    Copy({Text("done")});
    for (UniqueKernelHandle& peer : peers) {
      // A wait of zero inside the message loop keeps this thread's windows answering while the
      // peers end.
      PumpUntil([&] { return WaitForSingleObject(peer.get(), 0) == WAIT_OBJECT_0; }, 10000);
    }
    // A peer's exit code is 10 plus the times its text was read: ExpectReads(0) wants 10,
    // ExpectReads(1) wants 11. The code is final only after the peer has ended; while it runs
    // Windows reports STILL_ACTIVE, 259, and the check fails.
    for (const auto& [peer, renders] : expected_renders) {
      DWORD code = 0;
      GetExitCodeProcess(peers[peer].get(), &code);
      EXPECT_EQ(code, 10u + renders) << "copy " << peer << " was read a different number of times";
    }
    // Windows does not delete the file of a running program, so this follows the wait for the
    // peers.
    for (const std::string& file : temp_files) DeleteFileA(file.c_str());
  }

  // Copies `text` from a second process run as `program`, with `marks`
  // ("format value" pairs), and waits for our notice of it.
  void CopyFrom(const std::string& program, const std::string& text, const std::string& marks = "") {
    // Read before the peer starts: read later, the count could already include this copy, and the
    // wait would be for one that never comes.
    const int before = host.exchange.filed();
    // Program and text are quoted here because a path may hold blanks; marks goes in as it stands,
    // so a format name with blanks brings its own quotes.
    peers.push_back(StartProcess("\"" + program + "\" copy-owned \"" + text + "\" " + marks));
    ASSERT_TRUE(peers.back());
    WaitForNotice(before);
  }

  // How often the text of the copy of each peer must have been read.
  void ExpectReads(int renders) { expected_renders.emplace_back(peers.size() - 1, renders); }

  ChangeCounter counter;
  std::vector<UniqueKernelHandle> peers;
  // Pairs of an index into peers and the reads expected of that peer. ExpectReads takes the last
  // peer, so it must follow the CopyFrom it is about before another copy is made.
  std::vector<std::pair<std::size_t, DWORD>> expected_renders;
  // Removed once the peers have ended.
  std::vector<std::string> temp_files;
};

struct PrivateMark {
  const char* what;
  std::string marks;
};

void PrintTo(const PrivateMark& mark, std::ostream* os) { *os << mark.marks; }

class PrivateMarkTest : public CopyPrivacyWinTest, public ::testing::WithParamInterface<PrivateMark> {};

TEST_P(PrivateMarkTest, AMarkedCopyLeavesNoTraceAndTheCopiesAroundItAreTaken) {
  CopyFrom(PeerPath(), "before");
  const int changes_before = counter.changes;
  // The first copy has changed the document, so the flag is cleared for the check below to speak
  // of the marked copy alone.
  host.doc.SetModifiedFlag(false);
  const int shows_before = host.main_window_shows;

  CopyFrom(PeerPath(), "hunter2-secret", GetParam().marks);
  ExpectReads(0);
  EXPECT_EQ(counter.changes, changes_before);
  EXPECT_FALSE(host.doc.IsModified());
  EXPECT_EQ(host.main_window_shows, shows_before);
  EXPECT_THAT(host.shown_lists, ElementsAre(0));

  CopyFrom(PeerPath(), "after");
  ExpectReads(1);
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("after", "before"));
  EXPECT_THAT(Items(host.doc, 1), IsEmpty());
  EXPECT_THAT(host.doc.LocalOnlyItems(), IsEmpty());

  const std::string path = TempPath("private_mark.swk");
  ASSERT_EQ(host.doc.WriteToFile(path), FileStatus::kOk);
  const std::string saved = ReadWholeFile(path);
  DeleteFileA(path.c_str());
  // Finding "before" shows that an item's text can be searched for in the saved file, so the
  // absence of "hunter2" means something.
  EXPECT_THAT(saved, HasSubstr("before"));
  EXPECT_THAT(saved, Not(HasSubstr("hunter2")));
}

// In the last case the history mark decides: CanUploadToCloudClipboard 0 alone leaves a copy to be
// taken, as a later test shows.
INSTANTIATE_TEST_SUITE_P(
    EachMark, PrivateMarkTest,
    ::testing::Values(PrivateMark{"ViewerIgnore", "\"Clipboard Viewer Ignore\" present"},
                      PrivateMark{"ExcludeFromMonitors", "ExcludeClipboardContentFromMonitorProcessing present"},
                      PrivateMark{"NotInHistory", "CanIncludeInClipboardHistory 0"},
                      PrivateMark{"NotInHistoryNorCloud", "CanIncludeInClipboardHistory 0 CanUploadToCloudClipboard 0"}),
    [](const ::testing::TestParamInfo<PrivateMark>& param_info) { return std::string(param_info.param.what); });

// The value decides, not the presence of the format: 0 keeps a copy out, 1 lets it in as an
// ordinary item.
TEST_F(CopyPrivacyWinTest, HistoryAllowedIsNoMark) {
  CopyFrom(PeerPath(), "history allowed", "CanIncludeInClipboardHistory 1");
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("history allowed"));
  EXPECT_THAT(host.doc.LocalOnlyItems(), IsEmpty());
}

TEST_F(CopyPrivacyWinTest, ACloudOnlyMarkIsTakenAndKeptThroughSaveReopenAndPaste) {
  CopyFrom(PeerPath(), "shared");
  CopyFrom(PeerPath(), "this computer only", "CanUploadToCloudClipboard 0");
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("this computer only", "shared"));
  EXPECT_THAT(host.doc.LocalOnlyItems(), ElementsAre(ItemPosition{0, 0}));

  const std::string path = TempPath("local_only.swk");
  ASSERT_EQ(host.doc.WriteToFile(path), FileStatus::kOk);
  CSTWDoc reopened;
  ASSERT_EQ(reopened.ReadFromFile(path), FileStatus::kOk);
  DeleteFileA(path.c_str());
  EXPECT_THAT(Items(reopened, 0), ElementsAre("this computer only", "shared"));
  EXPECT_THAT(reopened.LocalOnlyItems(), ElementsAre(ItemPosition{0, 0}));

  // Pasted back, the marked item carries its mark again; the other does not.
  const UINT cloud = RegisterClipboardFormatA(kCloudFormat);
  const std::string dump = TempPath("cloud_mark.bin");
  // A registered format has the same number in every process of the session, so the peer can be
  // given it as a decimal.
  const std::string dump_command = PeerPath() + " dump " + std::to_string(cloud) + " \"" + dump + "\"";
  host.doc.SelectList(0);
  host.exchange.PasteSelectedItem(host.doc, 0);
  ASSERT_EQ(RunProcess(dump_command), 0);
  EXPECT_EQ(ReadWholeFile(dump), std::string(4, '\0'));
  // Item 1 is "shared". Its paste must also clear the mark that the paste before it left; exit
  // code 2 of the peer stands for a format that is not there.
  host.exchange.PasteSelectedItem(host.doc, 1);
  EXPECT_EQ(RunProcess(dump_command), 2) << "an unmarked item went out marked";
  DeleteFileA(dump.c_str());
}

TEST_F(CopyPrivacyWinTest, ACopyFromAnIgnoredProgramIsSkippedByItsFileName) {
  const std::string keepass = TempPath("KeePass.exe");
  ASSERT_TRUE(CopyFileA(PeerPath().c_str(), keepass.c_str(), FALSE));
  temp_files.push_back(keepass);
  // The entry is in lower case and has no folder, while the file copied above has capitals and a
  // full path: only the file name counts, whatever its case.
  TheIgnoredPrograms().Set({"keepass.exe", "mstsc.exe"});

  CopyFrom(keepass, "from-keepass");
  ExpectReads(0);
  EXPECT_FALSE(host.doc.IsModified());
  CopyFrom(PeerPath(), "from-another-program");
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("from-another-program"));

  // Off the list, the same program is captured.
  TheIgnoredPrograms().Set({"mstsc.exe"});
  CopyFrom(keepass, "from-keepass-again");
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("from-keepass-again", "from-another-program"));
}

TEST_F(CopyPrivacyWinTest, TheProgramOfACopyIsItsOwnersExecutable) {
  CopyFrom(PeerPath(), "owned");
  ClipboardOpening opening(copier.hwnd(), 50);
  ASSERT_TRUE(opening.is_open());
  // The owner is still running, since nothing was copied after it, so its program can be looked
  // up. The second argument asks for that lookup; with false the name stays empty.
  const CopyMarks marks = ReadCopyMarks(true, true);
  EXPECT_TRUE(SameProgram(marks.program, "clipboard_peer.exe")) << marks.program;
  EXPECT_FALSE(marks.viewer_ignore);
  EXPECT_EQ(marks.history, std::nullopt);
  EXPECT_EQ(ReadCopyMarks(true, false).program, "") << "looked up though no program is ignored";
}

}  // namespace
}  // namespace stw::test
