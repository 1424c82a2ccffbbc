// The real file handle's flush, watched: this binary is linked with
// -Wl,--wrap=fsync,--wrap=rename, so every fsync and rename of file_io goes
// through the watchers below, which note it and then make the real call (or,
// when told, fail the flush as a full or failing disk would).

#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/file_io.h"

namespace {

// State shared by the two wrappers and the tests. Calls are kept in the order made, which is what
// lets a test tell a flush before the rename from one after it.
struct Watch {
  std::vector<std::string> calls;
  bool flush_fails = false;
};

Watch watch;

// Asks Linux which file a descriptor refers to. The link gives the name at the time of the call,
// so it must be read while the descriptor is open and before the rename. readlink adds no
// terminator, hence the explicit length; if it fails, descriptor 5 is reported as "fd 5".
std::string PathOfDescriptor(int fd) {
  char path[PATH_MAX] = {};
  const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "fd " + std::to_string(fd);
}

}  // namespace

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_fsync(int fd) {
  // Noted before the outcome is decided, so a flush made to fail still appears in the list.
  watch.calls.push_back("flush " + PathOfDescriptor(fd));
  if (watch.flush_fails) {
    errno = EIO;
    return -1;
  }
  return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to) {
  watch.calls.push_back(std::string("rename ") + from + " to " + to);
  return __real_rename(from, to);
}
}

namespace stw {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class FileHandleFlushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The links under /proc hold resolved paths. If the temporary folder were reached through a
    // symbolic link, an unresolved path_ would not match the names the watcher records.
    folder_ = fs::canonical(fs::temp_directory_path()) /
              ("stw_flush_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "clips.swk").string();
    std::ofstream(path_, std::ios::binary) << "old";
    // Clears the calls and the flush_fails setting left by an earlier test.
    watch = Watch{};
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(FileHandleFlushTest, TheTemporaryIsFlushedToTheDiskBeforeItReplacesTheFile) {
  ASSERT_EQ(WriteFileAtomically(path_, "new"), FileStatus::kOk);
  // Must stop the test on a mismatch, since calls[0] is indexed next.
  ASSERT_EQ(watch.calls.size(), 2u) << ::testing::PrintToString(watch.calls);
  // The temporary's name is taken from the flush and then expected in the rename, so flushing some
  // other file would not pass.
  const std::string temporary = watch.calls[0].substr(std::string("flush ").size());
  EXPECT_THAT(temporary, ::testing::StartsWith(path_ + ".tmp"));
  EXPECT_THAT(watch.calls, ElementsAre("flush " + temporary, "rename " + temporary + " to " + path_));
  EXPECT_EQ(Contents(), "new");
  EXPECT_THAT(Entries(), ElementsAre("clips.swk"));
}

TEST_F(FileHandleFlushTest, AFailedFlushKeepsTheOldFileAndLeavesNoTemporary) {
  watch.flush_fails = true;
  EXPECT_EQ(WriteFileAtomically(path_, "new"), FileStatus::kWriteFailed);
  // One call means the flush was tried and no rename followed it.
  ASSERT_EQ(watch.calls.size(), 1u) << ::testing::PrintToString(watch.calls);
  EXPECT_THAT(watch.calls[0], ::testing::StartsWith("flush " + path_ + ".tmp"));
  EXPECT_EQ(Contents(), "old");
  EXPECT_THAT(Entries(), ElementsAre("clips.swk"));
}

}  // namespace
}  // namespace stw
