// Saving through a file whose flush fails, a fault no real disk here can be
// made to show: file_io is linked with this stand-in for the system's file
// calls, which keeps its files in memory and journals each call.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "store/crc32c.h"
#include "store/file_handle.h"
#include "store/file_io.h"

namespace stw {
namespace {

struct FakeDisk {
  std::map<std::string, std::string> files;
  // Grows with each created file and never shrinks, so a handle is an index that keeps its name
  // after the file is closed, replaced or removed.
  std::vector<std::string> open_names;  // by handle
  std::vector<std::string> journal;
  bool flush_fails = false;
};

FakeDisk disk;

}  // namespace

namespace file_handle {

InputFile::InputFile(const std::string&) {}
InputFile::~InputFile() = default;
bool InputFile::Read(char*, std::size_t) { return false; }

OutputFile::~OutputFile() = default;

// A taken name is refused before anything is journaled or opened, so the journal shows only
// creations that succeeded. A new file is on the disk, empty, from this moment.
Creation OutputFile::CreateNew(const std::string& path) {
  if (disk.files.count(path)) return Creation::kExists;
  disk.files[path];
  handle_ = static_cast<std::intptr_t>(disk.open_names.size());
  disk.open_names.push_back(path);
  disk.journal.push_back("create " + path);
  return Creation::kCreated;
}

// Not journaled, so the tests' exact journals do not depend on how many pieces the content is
// written in.
bool OutputFile::Write(std::string_view bytes) {
  disk.files[disk.open_names[static_cast<std::size_t>(handle_)]].append(bytes);
  return true;
}

// The flush is journaled and the handle closed whether or not it fails; failure shows only in the
// result, and the bytes written stay in the file until something removes them.
bool OutputFile::Finish() {
  disk.journal.push_back("flush " + disk.open_names[static_cast<std::size_t>(handle_)]);
  handle_ = kClosed;
  return !disk.flush_fails;
}

bool Replace(const std::string& from, const std::string& to) {
  disk.journal.push_back("replace " + to);
  disk.files[to] = disk.files[from];
  disk.files.erase(from);
  return true;
}

void Remove(const std::string& path) {
  disk.journal.push_back("remove");
  disk.files.erase(path);
}

// True only if the file was there. Its journal entry differs from that of Remove, so clearing a
// leftover cannot pass for dropping the save's own temporary.
bool RemoveUnlessInUse(const std::string& path) {
  disk.journal.push_back("remove leftover " + path);
  return disk.files.erase(path) == 1;
}

std::vector<std::string> NameEndings(const std::string& prefix) {
  std::vector<std::string> endings;
  for (const auto& [name, bytes] : disk.files) {
    // rfind with position 0 matches only at the start of the name, and the prefix itself is cut
    // off: "clips.swk.tmp" under "clips.swk" gives ".tmp".
    if (name.rfind(prefix, 0) == 0) endings.push_back(name.substr(prefix.size()));
  }
  return endings;
}

unsigned long ProcessId() { return 7; }

}  // namespace file_handle

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::StartsWith;

class FileIoFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The disk is shared by all tests of this binary, so each starts from a fresh one, without an
    // earlier test's journal or failing flush.
    disk = FakeDisk{};
    disk.files["clips.swk"] = "old";
  }
};

TEST_F(FileIoFaultTest, SaveWhoseFlushFailsKeepsTheOldFile) {
  disk.flush_fails = true;
  bool told = false;
  EXPECT_EQ(WriteFileAtomicallyStreamed(
                "clips.swk", [](ByteSink& sink) { sink.Write("new"); }, [&](const WrittenFile&) { told = true; }),
            FileStatus::kWriteFailed);
  EXPECT_THAT(disk.files, ElementsAre(Pair("clips.swk", "old")));
  // No "replace" may appear: the temporary is dropped after the failed flush and the old file is
  // never touched.
  EXPECT_THAT(disk.journal, ElementsAre(StartsWith("create clips.swk.tmp"), StartsWith("flush clips.swk.tmp"), "remove"));
  EXPECT_FALSE(told) << "a file that never comes into place is announced";
}

TEST_F(FileIoFaultTest, TheNewFileIsAnnouncedOnceFlushedAndBeforeItReplacesTheOldOne) {
  WrittenFile told;
  EXPECT_EQ(WriteFileAtomicallyStreamed(
                "clips.swk",
                [](ByteSink& sink) {
                  sink.Write("new ");
                  sink.Write("content");
                },
                [&](const WrittenFile& file) {
                  told = file;
                  // Journaling from inside the callback places the announcement among the disk
                  // calls, and the content read here proves that the old file is still in place.
                  disk.journal.push_back("announced, the old file holding " + disk.files["clips.swk"]);
                }),
            FileStatus::kOk);
  // Size and checksum cover both writes together: 4 bytes of "new " and 7 of "content".
  EXPECT_EQ(told.size, 11u);
  EXPECT_EQ(told.crc, Crc32c("new content"));
  EXPECT_THAT(disk.journal, ElementsAre(StartsWith("create clips.swk.tmp"), StartsWith("flush clips.swk.tmp"),
                                        "announced, the old file holding old", "replace clips.swk"));
}

TEST_F(FileIoFaultTest, NewContentIsFlushedBeforeItReplacesTheOldFile) {
  EXPECT_EQ(WriteFileAtomically("clips.swk", "new"), FileStatus::kOk);
  EXPECT_THAT(disk.files, ElementsAre(Pair("clips.swk", "new")));
  EXPECT_THAT(disk.journal,
              ElementsAre(StartsWith("create clips.swk.tmp"), StartsWith("flush clips.swk.tmp"), "replace clips.swk"));
}

}  // namespace
}  // namespace stw
