// Saving through a flushed temporary and opening with writers shut out, on
// Wine's real file system.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/handles_win.h"
#include "folder_entries_win.h"
#include "store/file_io.h"
#include "store/stw_doc.h"

namespace stw {
namespace {

// Each test works in a folder named after it under the temporary path. The folder is removed
// before the test as well as after, so files from a run that was cut off do not turn up among the
// entries.
class FileIoWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    folder_ = std::string(temp) + "stw_file_io_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    RemoveFolder();
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
  }
  void TearDown() override { RemoveFolder(); }

  std::string PathOf(const char* name) const { return folder_ + "\\" + name; }

  std::vector<std::string> Entries() const { return test::FolderEntries(folder_); }

  void RemoveFolder() const {
    test::RemoveFolder(folder_);
  }

  // The file opened the way another program might hold it.
  UniqueFile Hold(const char* name, DWORD access, DWORD share) const {
    // OPEN_EXISTING creates nothing. The file stays held while the returned object lives, so
    // callers keep it in a block and check what they need to once the block has ended.
    return UniqueFile(
        CreateFileA(PathOf(name).c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  }

  std::string Read(const char* name) const {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(PathOf(name), bytes), FileStatus::kOk);
    return bytes;
  }

  void Put(const std::string& name) const {
    // CREATE_NEW fails on an existing name, so putting down the same temporaries in the second
    // round also shows that the first round's are gone. The handle closes on return, so nothing
    // holds the file when the removal comes.
    UniqueFile file(CreateFileA(PathOf(name.c_str()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    EXPECT_TRUE(file && WriteFile(file.get(), "leftover", 8, &written, nullptr));
  }

  std::vector<std::string> SortedEntries() const {
    std::vector<std::string> names = Entries();
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
};

TEST_F(FileIoWinTest, SaveReplacesTheFileAndLeavesNoTemporary) {
  ASSERT_EQ(WriteFileAtomically(PathOf("clips.swk"), "old"), FileStatus::kOk);
  std::string bytes(3 << 20, '\0');
  // 13 is odd, so the values run through all 256 bytes before they repeat; i = 20 gives 260,
  // stored as 4.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  ASSERT_EQ(WriteFileAtomically(PathOf("clips.swk"), bytes), FileStatus::kOk);
  EXPECT_TRUE(Read("clips.swk") == bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"clips.swk"});
}

TEST_F(FileIoWinTest, TargetHeldByAnotherProgramKeepsItsBytes) {
  ASSERT_EQ(WriteFileAtomically(PathOf("held.swk"), "old"), FileStatus::kOk);
  {
    // A share mode of 0 shuts out other opens and the replacing of the file until the block ends,
    // so the read below has to come after it.
    UniqueFile held = Hold("held.swk", GENERIC_READ, 0);
    ASSERT_TRUE(held);
    EXPECT_EQ(WriteFileAtomically(PathOf("held.swk"), "new"), FileStatus::kWriteFailed);
  }
  EXPECT_EQ(Read("held.swk"), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"held.swk"});
}

TEST_F(FileIoWinTest, FileBeingWrittenByAnotherProgramCannotBeOpened) {
  ASSERT_EQ(WriteFileAtomically(PathOf("busy.swk"), "bytes"), FileStatus::kOk);
  // Not empty, to show that a refused read leaves the caller's string alone.
  std::string bytes = "kept";
  {
    // The writer itself shares both reading and writing, so the refusal must come from the sharing
    // that ReadWholeFile asks for.
    UniqueFile writer = Hold("busy.swk", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer);
    EXPECT_EQ(ReadWholeFile(PathOf("busy.swk"), bytes), FileStatus::kCannotOpen);
  }
  EXPECT_EQ(bytes, "kept");
  {
    UniqueFile reader = Hold("busy.swk", GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(reader);
    EXPECT_EQ(Read("busy.swk"), "bytes");
  }
}

TEST_F(FileIoWinTest, MissingFileAndFolderFail) {
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(PathOf("missing.swk"), bytes), FileStatus::kCannotOpen);
  EXPECT_EQ(WriteFileAtomically(PathOf("no\\such\\x.swk"), "x"), FileStatus::kCannotCreate);
  EXPECT_TRUE(Entries().empty());
}

// What a save killed midway leaves (its temporary, closed by the system) goes
// at the next save of that collection and when the program opens it again;
// names that only look alike stay.
TEST_F(FileIoWinTest, LeftoverTemporariesGoAtTheNextSaveOrOpenAndNothingElse) {
  // The names to be removed are clips.swk.tmp, digits, a dash and digits, as in
  // clips.swk.tmp4242-0. Apart from clips.swk itself, the names here miss that form somewhere: a
  // number or the dash is lacking, something follows the second number, or the part in front is
  // another file's.
  const std::vector<std::string> kept = {
      "clips.swk",        "clips.swk.tmp",     "clips.swk.tmp12",      "clips.swk.tmp12-",
      "clips.swk.tmp-3",  "clips.swk.tmp1-2x", "clips.swk.tmp1-2.bak", "clips.swk.tmp1-2-3",
      "other.swk.tmp1-2", "xclips.swk.tmp1-2", "clips.swk.bak.tmp1-2"};
  const struct {
    const char* name;
    FileStatus (*next)(const std::string& path);
  } kNextUses[] = {
      {"save", [](const std::string& path) { return WriteFileAtomically(path, "new"); }},
      {"open",
       [](const std::string& path) {
         CSTWDoc doc;
         return doc.ReadFromFile(path);
       }},
  };
  CSTWDoc fresh;
  ASSERT_TRUE(fresh.OnNewDocument());
  ASSERT_EQ(fresh.WriteToFile(PathOf("clips.swk")), FileStatus::kOk);
  for (const std::string& name : kept) {
    if (name != "clips.swk") Put(name);
  }
  std::vector<std::string> sorted_kept = kept;
  std::sort(sorted_kept.begin(), sorted_kept.end());
  for (const auto& use : kNextUses) {
    SCOPED_TRACE(use.name);
    for (const char* name : {"clips.swk.tmp4242-0", "clips.swk.tmp36-17"}) Put(name);
    EXPECT_EQ(use.next(PathOf("clips.swk")), FileStatus::kOk);
    EXPECT_EQ(SortedEntries(), sorted_kept);
    // The save round has put "new" in place of the collection, so a real one is written again for
    // the open round to read.
    ASSERT_EQ(fresh.WriteToFile(PathOf("clips.swk")), FileStatus::kOk);
  }
}

TEST_F(FileIoWinTest, ASaveStillBeingWrittenIsNotALeftover) {
  // Starts at -1, so that 0 proves the callback ran the removal and it found nothing. The call
  // comes between two writes, while the temporary is still open.
  int removed = -1;
  EXPECT_EQ(WriteFileAtomicallyStreamed(PathOf("clips.swk"),
                                        [&](ByteSink& sink) {
                                          sink.Write("half");
                                          removed = RemoveLeftoverTemporaries(PathOf("clips.swk"));
                                          sink.Write(" and the rest");
                                        }),
            FileStatus::kOk);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(Read("clips.swk"), "half and the rest");
  EXPECT_EQ(Entries(), std::vector<std::string>{"clips.swk"});
}

}  // namespace
}  // namespace stw
