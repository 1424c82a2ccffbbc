// Saving through a flushed temporary and opening with writers shut out, on
// Wine's real file system.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/handles_win.h"
#include "store/file_io.h"

namespace stw {
namespace {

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

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }

  void RemoveFolder() const {
    for (const std::string& name : Entries()) DeleteFileA(PathOf(name.c_str()).c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  // The file opened the way another program might hold it.
  UniqueFile Hold(const char* name, DWORD access, DWORD share) const {
    return UniqueFile(
        CreateFileA(PathOf(name).c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  }

  std::string Read(const char* name) const {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(PathOf(name), bytes), FileStatus::kOk);
    return bytes;
  }

  std::string folder_;
};

TEST_F(FileIoWinTest, SaveReplacesTheFileAndLeavesNoTemporary) {
  ASSERT_EQ(WriteFileAtomically(PathOf("clips.swk"), "old"), FileStatus::kOk);
  std::string bytes(3 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  ASSERT_EQ(WriteFileAtomically(PathOf("clips.swk"), bytes), FileStatus::kOk);
  EXPECT_TRUE(Read("clips.swk") == bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"clips.swk"});
}

TEST_F(FileIoWinTest, TargetHeldByAnotherProgramKeepsItsBytes) {
  ASSERT_EQ(WriteFileAtomically(PathOf("held.swk"), "old"), FileStatus::kOk);
  {
    UniqueFile held = Hold("held.swk", GENERIC_READ, 0);
    ASSERT_TRUE(held);
    EXPECT_EQ(WriteFileAtomically(PathOf("held.swk"), "new"), FileStatus::kWriteFailed);
  }
  EXPECT_EQ(Read("held.swk"), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"held.swk"});
}

TEST_F(FileIoWinTest, FileBeingWrittenByAnotherProgramCannotBeOpened) {
  ASSERT_EQ(WriteFileAtomically(PathOf("busy.swk"), "bytes"), FileStatus::kOk);
  std::string bytes = "kept";
  {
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

}  // namespace
}  // namespace stw
