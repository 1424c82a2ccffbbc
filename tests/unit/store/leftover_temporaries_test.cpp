// A save killed midway leaves its temporary beside the collection; the next
// save of that collection, or the next time the program opens it, removes it.
// Real files, and real processes killed in the middle of a save.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "store/file_io.h"
#include "store/stw_doc.h"
#include "store_test_support.h"

namespace stw {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAreArray;

// Each test works in its own folder, named after the test, with a freshly saved collection at
// `path_` as the target of the saves and removals. The folder holds nothing else at the start, so
// a test can check the complete set of names in it.
class LeftoverTemporariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("stw_leftovers_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was itself killed may have left this folder behind; its old files would otherwise
    // turn up in Entries().
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "clips.swk").string();
    CSTWDoc doc = testing::FreshDoc();
    ASSERT_EQ(doc.WriteToFile(path_), FileStatus::kOk);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    // directory_iterator gives names in no fixed order, while ElementsAre compares by position.
    // Sorted, "clips.swk" comes before "clips.swk.tmp...", being its prefix.
    std::sort(names.begin(), names.end());
    return names;
  }
  void Put(const std::string& name) { std::ofstream((folder_ / name).string(), std::ios::binary) << "leftover"; }

  // Runs a save of `path_` in a child process that is killed once it has
  // written part of the new file; the child's process id.
  pid_t KilledSave() {
    const pid_t child = fork();
    if (child == 0) {
      WriteFileAtomicallyStreamed(path_, [](ByteSink& sink) {
        sink.Write("the first half of a collection");
        // SIGKILL cannot be caught, so no destructor or handler of the child gets to remove the
        // temporary.
        kill(getpid(), SIGKILL);
      });
      // Reached only if the kill did not end the child; the normal exit then fails the WIFSIGNALED
      // check in the parent. _exit keeps the child from going on with the parent's tests.
      _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    // Proves the child died inside the save; a save that ran to its end would leave nothing for
    // the test to find.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return child;
  }

  fs::path folder_;
  std::string path_;
};

// What brings the leftovers away: another save, or the program opening the file.
const struct {
  const char* name;
  std::function<FileStatus(const std::string&)> next;
} kNextUses[] = {
    {"save", [](const std::string& path) { return testing::FreshDoc().WriteToFile(path); }},
    {"open",
     [](const std::string& path) {
       CSTWDoc doc;
       return doc.ReadFromFile(path);
     }},
};

TEST_F(LeftoverTemporariesTest, AKilledSaveLeavesItsTemporaryWhichTheNextSaveOrOpenRemoves) {
  for (const auto& use : kNextUses) {
    SCOPED_TRACE(use.name);
    // Taken anew in each round, because the "save" round rewrites the file before the "open" round
    // starts.
    const std::string before = [&] {
      std::ifstream in(path_, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const pid_t child = KilledSave();
    // The name carries the id of the process that wrote it: child 4321 leaves "clips.swk.tmp4321-"
    // and something after the hyphen.
    EXPECT_THAT(Entries(), ElementsAre("clips.swk", StartsWith("clips.swk.tmp" + std::to_string(child) + "-")));
    {
      std::ifstream in(path_, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before) << "the old file is whole";
    }
    EXPECT_EQ(use.next(path_), FileStatus::kOk);
    EXPECT_THAT(Entries(), ElementsAre("clips.swk"));
  }
}

TEST_F(LeftoverTemporariesTest, OnlyNamesOfTheProgramsOwnTemporariesAreRemoved) {
  // The form that is removed: the collection's full name, ".tmp", digits, one hyphen, digits, and
  // nothing more.
  const std::vector<std::string> leftovers = {"clips.swk.tmp123-0", "clips.swk.tmp7-15", "clips.swk.tmp0-0"};
  // Near misses, each off in one respect: "tmp12-" has no second number, "tmp1-2x" goes on after
  // it, "TMP1-2" differs in case, and "other.swk.tmp1-2" belongs to another collection.
  std::vector<std::string> kept = {
      "clips.swk",          "clips.swk.tmp",        "clips.swk.tmp12",      "clips.swk.tmp12-",
      "clips.swk.tmp-3",    "clips.swk.tmp1-2x",    "clips.swk.tmp1-2.bak", "clips.swk.tmp1--2",
      "clips.swk.tmp1-2-3", "clips.swk.tmpa-1",     "clips.swk.tmp 1-2",    "other.swk.tmp1-2",
      "xclips.swk.tmp1-2",  "clips.swk.bak.tmp1-2", "clips.swk.TMP1-2",     "clips.swk.tmp5-5 folder"};
  for (const std::string& name : leftovers) Put(name);
  for (const std::string& name : kept) {
    // SetUp already wrote the collection, and Put would replace its content with "leftover".
    if (name != "clips.swk") Put(name);
  }
  // The name fits the form exactly, but it is a folder, so it must stay and must not be counted.
  fs::create_directory(folder_ / "clips.swk.tmp9-9");
  kept.push_back("clips.swk.tmp9-9");

  // The result is the number of files removed: the three leftovers now, and 0 on the second call,
  // when none remain.
  EXPECT_EQ(RemoveLeftoverTemporaries(path_), 3);
  EXPECT_THAT(Entries(), UnorderedElementsAreArray(kept));
  EXPECT_EQ(RemoveLeftoverTemporaries(path_), 0);
}

TEST_F(LeftoverTemporariesTest, ASaveStillBeingWrittenIsLeftAloneByThisProcessAndOthers) {
  // Starting at -1, a 0 in the checks below can only come from a call that really ran.
  int removed_here = -1;
  int removed_by_other = -1;
  EXPECT_EQ(WriteFileAtomicallyStreamed(path_,
                                        [&](ByteSink& sink) {
                                          sink.Write("half");
                                          removed_here = RemoveLeftoverTemporaries(path_);
                                          const pid_t other = fork();
                                          // The child hands its count back as its exit status,
                                          // which is enough for the small numbers expected here.
                                          if (other == 0) _exit(RemoveLeftoverTemporaries(path_));
                                          int status = 0;
                                          waitpid(other, &status, 0);
                                          removed_by_other = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                                          // Written after both removals, so the final content
                                          // shows that the save went on undisturbed and still
                                          // replaced the collection.
                                          sink.Write(" and the rest");
                                        }),
            FileStatus::kOk);
  EXPECT_EQ(removed_here, 0);
  EXPECT_EQ(removed_by_other, 0);
  std::ifstream in(path_, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "half and the rest");
  EXPECT_THAT(Entries(), ElementsAre("clips.swk"));
}

}  // namespace
}  // namespace stw
