// The real Windows file handle's flush, watched: this binary is linked with
// --wrap on the import slots of FlushFileBuffers and MoveFileExW, so file_io
// and the journal writer call them through the watchers below, which note each call and then make
// the real one (or, when told, fail the flush as a failing disk would).

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/wide_text_win.h"
#include "folder_entries_win.h"
#include "store/crc32c.h"
#include "store/file_io.h"
#include "store/journal_format.h"
#include "store/journal_writer_win.h"
#include "store/stw_doc.h"

namespace {

using FlushFn = decltype(&FlushFileBuffers);
using MoveFn = decltype(&MoveFileExW);

struct Watch {
  std::vector<std::string> calls;
  bool flush_fails = false;
};

Watch watch;

std::string PathOfHandle(HANDLE file) {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD length = GetFinalPathNameByHandleW(file, path, MAX_PATH * 4, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= MAX_PATH * 4) return "an unnamed handle";
  std::wstring name(path, length);
  // The \\?\ prefix of a DOS volume name.
  if (name.rfind(L"\\\\?\\", 0) == 0) name.erase(0, 4);
  return stw::Narrow(name);
}

}  // namespace

// The import slots' names as the linker spells them: i686 decorates a
// stdcall name and puts the wrap prefix after its leading underscore.
#ifdef _WIN64
#define STW_IMPORT_SYMBOL(prefix, name, bytes) prefix "__imp_" #name
#define STW_WRAP_PREFIX "__wrap_"
#define STW_REAL_PREFIX "__real_"
#else
#define STW_IMPORT_SYMBOL(prefix, name, bytes) prefix "_imp__" #name "@" #bytes
#define STW_WRAP_PREFIX "___wrap_"
#define STW_REAL_PREFIX "___real_"
#endif

extern "C" FlushFn real_flush asm(STW_IMPORT_SYMBOL(STW_REAL_PREFIX, FlushFileBuffers, 4));
extern "C" MoveFn real_move asm(STW_IMPORT_SYMBOL(STW_REAL_PREFIX, MoveFileExW, 12));

namespace {

BOOL WINAPI WatchedFlush(HANDLE file) {
  watch.calls.push_back("flush " + PathOfHandle(file));
  if (watch.flush_fails) {
    SetLastError(ERROR_CRC);
    return FALSE;
  }
  return real_flush(file);
}

BOOL WINAPI WatchedMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  watch.calls.push_back("move " + stw::Narrow(from) + " to " + stw::Narrow(to));
  return real_move(from, to, flags);
}

}  // namespace

extern "C" FlushFn wrapped_flush asm(STW_IMPORT_SYMBOL(STW_WRAP_PREFIX, FlushFileBuffers, 4));
extern "C" MoveFn wrapped_move asm(STW_IMPORT_SYMBOL(STW_WRAP_PREFIX, MoveFileExW, 12));
FlushFn wrapped_flush = &WatchedFlush;
MoveFn wrapped_move = &WatchedMove;

namespace stw {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class FileHandleFlushWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    char full[MAX_PATH];
    ASSERT_NE(GetLongPathNameA(temp, full, MAX_PATH), 0u);
    folder_ = std::string(full) + "stw_flush_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    RemoveFolder();
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    path_ = folder_ + "\\clips.swk";
    ASSERT_EQ(WriteFileAtomically(path_, "old"), FileStatus::kOk);
    watch = Watch{};
  }
  void TearDown() override { RemoveFolder(); }

  std::vector<std::string> Entries() const { return test::FolderEntries(folder_); }

  void RemoveFolder() const {
    test::RemoveFolder(folder_);
  }

  std::string Contents() const {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path_, bytes), FileStatus::kOk);
    return bytes;
  }

  std::string folder_;
  std::string path_;
};

TEST_F(FileHandleFlushWinTest, TheTemporaryIsFlushedToTheDiskBeforeItReplacesTheFile) {
  ASSERT_EQ(WriteFileAtomically(path_, "new"), FileStatus::kOk);
  ASSERT_EQ(watch.calls.size(), 2u) << ::testing::PrintToString(watch.calls);
  const std::string& move = watch.calls[1];
  ASSERT_THAT(move, StartsWith("move " + path_ + ".tmp"));
  ASSERT_THAT(move, ::testing::EndsWith(" to " + path_));
  const std::string temporary = move.substr(5, move.find(" to ") - 5);
  // Wine may spell the flushed file's name in another case.
  EXPECT_EQ(lstrcmpiA(watch.calls[0].c_str(), ("flush " + temporary).c_str()), 0) << watch.calls[0];
  EXPECT_EQ(Contents(), "new");
  EXPECT_THAT(Entries(), ElementsAre("clips.swk"));
}

TEST_F(FileHandleFlushWinTest, AFailedFlushKeepsTheOldFileAndLeavesNoTemporary) {
  watch.flush_fails = true;
  EXPECT_EQ(WriteFileAtomically(path_, "new"), FileStatus::kWriteFailed);
  ASSERT_EQ(watch.calls.size(), 1u) << ::testing::PrintToString(watch.calls);
  EXPECT_THAT(watch.calls[0], StartsWith("flush "));
  EXPECT_EQ(Contents(), "old");
  EXPECT_THAT(Entries(), ElementsAre("clips.swk"));
}

TEST_F(FileHandleFlushWinTest, AJournaledSaveFlushesItsMarkBetweenTheNewFileAndItsMove) {
  const std::string journal = folder_ + "\\clips.stwj";
  CSTWDoc doc;
  doc.OnNewDocument();
  {
    // The writer's own flush an hour away: every flush seen here is the save's.
    JournalWriter writer(Widen(journal), EncodeJournalStart({}), std::nullopt, std::chrono::hours(1));
    doc.SetRecorder(&writer);
    doc.InsertAtTop(0, "journaled");
    watch = Watch{};
    ASSERT_EQ(doc.WriteToFile(path_), FileStatus::kOk);
    ASSERT_EQ(watch.calls.size(), 3u) << ::testing::PrintToString(watch.calls);
    EXPECT_THAT(watch.calls[0], ::testing::Not(::testing::HasSubstr(".stwj")));
    EXPECT_EQ(lstrcmpiA(watch.calls[1].c_str(), ("flush " + journal).c_str()), 0) << watch.calls[1];
    EXPECT_THAT(watch.calls[2], StartsWith("move " + path_ + ".tmp"));
    doc.SetRecorder(nullptr);
  }
  std::string marked;
  ASSERT_EQ(ReadWholeFile(journal, marked), FileStatus::kOk);
  const JournalContents read = ReadJournal(marked);
  ASSERT_EQ(read.saves.size(), 1u);
  EXPECT_TRUE(SameCollectionPath(read.saves[0].path, path_)) << read.saves[0].path;
  EXPECT_EQ(read.saves[0].changes_before, 1u);
  const std::string saved = Contents();
  EXPECT_EQ(read.saves[0].size, saved.size());
  EXPECT_EQ(read.saves[0].crc, Crc32c(saved));
}

TEST_F(FileHandleFlushWinTest, AJournalWithoutChangesGetsNoMarkAndNoFile) {
  const std::string journal = folder_ + "\\clips.stwj";
  CSTWDoc doc;
  doc.OnNewDocument();
  JournalWriter writer(Widen(journal), EncodeJournalStart({}));
  doc.SetRecorder(&writer);
  watch = Watch{};
  ASSERT_EQ(doc.WriteToFile(path_), FileStatus::kOk);
  EXPECT_EQ(watch.calls.size(), 2u) << ::testing::PrintToString(watch.calls);
  EXPECT_THAT(Entries(), ElementsAre("clips.swk"));
  doc.SetRecorder(nullptr);
}

}  // namespace
}  // namespace stw
