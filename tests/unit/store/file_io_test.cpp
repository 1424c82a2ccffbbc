/*
 * Checks whole-file and streamed reading and writing against the real file system, in a folder
 * made anew for each test. Most tests save to a path, then look at both the returned status and
 * what is left on disk: the target's content and the names in the folder. An extra name there
 * would be a temporary that was not removed, so the failure cases check for that as well as for
 * the old content.
 */
#include "store/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace stw {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("stw_file_io_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
  }
  // A file that cannot be opened also gives an empty string, so an empty result alone does not
  // prove that the file exists.
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path folder_;
};

TEST_F(FileIoTest, WritesAndReadsEveryByteAndLeavesNoTemporary) {
  std::string bytes;
  // Since 7 and 256 share no factor, the low byte of i * 7 takes all 256 values before repeating:
  // i = 256 gives 1792, which is 7 * 256, and so 0 again.
  for (int i = 0; i < 100000; ++i) bytes.push_back(static_cast<char>(i * 7));
  const std::string path = PathOf("clips.swk");
  // The first save creates the target and the second has to replace an existing one.
  ASSERT_EQ(WriteFileAtomically(path, "old"), FileStatus::kOk);
  ASSERT_EQ(WriteFileAtomically(path, bytes), FileStatus::kOk);
  // Old text in the output string shows that reading replaces it and does not append.
  std::string read = "stale";
  ASSERT_EQ(ReadWholeFile(path, read), FileStatus::kOk);
  EXPECT_TRUE(read == bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"clips.swk"});
}

TEST_F(FileIoTest, EmptyFileReadsAsNoBytes) {
  const std::string path = PathOf("empty.swk");
  ASSERT_EQ(WriteFileAtomically(path, ""), FileStatus::kOk);
  std::string read = "stale";
  ASSERT_EQ(ReadWholeFile(path, read), FileStatus::kOk);
  EXPECT_EQ(read, "");
}

TEST_F(FileIoTest, MissingFilesAndFoldersCannotBeOpened) {
  std::string read = "kept";
  EXPECT_EQ(ReadWholeFile(PathOf("missing.swk"), read), FileStatus::kCannotOpen);
  EXPECT_EQ(ReadWholeFile(folder_.string(), read), FileStatus::kCannotOpen);
  // A failed read must leave the caller's string untouched.
  EXPECT_EQ(read, "kept");
}

TEST_F(FileIoTest, TargetInAMissingFolderCannotBeCreated) {
  EXPECT_EQ(WriteFileAtomically(PathOf("no/such/folder.swk"), "x"), FileStatus::kCannotCreate);
  // Also shows that the missing parent folders were not created along the way.
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FileIoTest, FailedReplaceKeepsTheOldTargetAndRemovesTheTemporary) {
  // A folder that is not empty cannot be replaced by a file.
  const std::string target = PathOf("taken");
  fs::create_directories(target);
  std::ofstream(target + "/inside") << "old";
  // The temporary can be created beside the target, so the failure comes at the replacing step and
  // gives kWriteFailed, not kCannotCreate.
  EXPECT_EQ(WriteFileAtomically(target, "new"), FileStatus::kWriteFailed);
  EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});
  EXPECT_EQ(Contents(target + "/inside"), "old");
}

TEST_F(FileIoTest, ProducerThatFailsHalfwayLeavesTheOldFileAndNoTemporary) {
  const std::string path = PathOf("clips.swk");
  ASSERT_EQ(WriteFileAtomically(path, "old"), FileStatus::kOk);
  // The producer's exception reaches the caller as it is and is not turned into a FileStatus.
  EXPECT_THROW(WriteFileAtomicallyStreamed(path,
                                           [](ByteSink& sink) {
                                             sink.Write("half of the new");
                                             throw std::runtime_error("out of memory");
                                           }),
               std::runtime_error);
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"clips.swk"});
}

TEST_F(FileIoTest, StreamedReadSeesTheFileSizeAndEveryByte) {
  const std::string path = PathOf("data");
  ASSERT_EQ(WriteFileAtomicallyStreamed(path,
                                        [](ByteSink& sink) {
                                          sink.Write("abc");
                                          sink.Write(std::string(70000, 'd'));
                                        }),
            FileStatus::kOk);
  std::string first, rest;
  // Starts as true so that the last check fails if the callback never gets as far as the read past
  // the end.
  bool read_past_end = true;
  ASSERT_EQ(ReadFileStreamed(path,
                             [&](ByteSource& source) {
                               // 3 bytes of "abc" and 70000 of 'd', known before anything is read.
                               EXPECT_EQ(source.Remaining(), 70003u);
                               first.resize(3);
                               // A failing ASSERT inside the lambda leaves only the lambda; the
                               // checks after ReadFileStreamed still run.
                               ASSERT_TRUE(source.Read(first.data(), 3));
                               // Remaining() has dropped to 70000 by now, so this read takes
                               // exactly what is left.
                               rest.resize(source.Remaining());
                               ASSERT_TRUE(source.Read(rest.data(), rest.size()));
                               char extra;
                               // Reading beyond the end returns false without throwing, and
                               // ReadFileStreamed still reports kOk.
                               read_past_end = source.Read(&extra, 1);
                             }),
            FileStatus::kOk);
  EXPECT_EQ(first, "abc");
  EXPECT_EQ(rest, std::string(70000, 'd'));
  EXPECT_FALSE(read_past_end);
}

}  // namespace
}  // namespace stw
