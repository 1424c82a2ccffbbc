// Saves of one collection from several threads at once, as when a save runs
// beside a writer thread of its own: each gets a temporary of its own, none
// takes another's unfinished temporary for a leftover, and the file ends up
// whole, as one of them wrote it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "store/file_io.h"

namespace stw {
namespace {

namespace fs = std::filesystem;

TEST(ConcurrentSaveTest, SavesFromSeveralThreadsAllSucceedAndLeaveOneWholeFile) {
  constexpr int kThreads = 4;
  constexpr int kSavesEach = 40;
  const fs::path folder = fs::temp_directory_path() / "stw_concurrent_save";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "clips.swk").string();

  std::vector<std::string> contents;
  for (int t = 0; t < kThreads; ++t) contents.push_back(std::string(20000 + t, static_cast<char>('a' + t)));
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> savers;
  for (int t = 0; t < kThreads; ++t) {
    savers.emplace_back([&, t] {
      for (int i = 0; i < kSavesEach; ++i) {
        const FileStatus status = WriteFileAtomicallyStreamed(path, [&](ByteSink& sink) {
          const std::string& bytes = contents[static_cast<std::size_t>(t)];
          sink.Write(std::string_view(bytes).substr(0, bytes.size() / 2));
          sink.Write(std::string_view(bytes).substr(bytes.size() / 2));
        });
        if (status != FileStatus::kOk) ++failures[static_cast<std::size_t>(t)];
      }
    });
  }
  for (std::thread& saver : savers) saver.join();

  EXPECT_THAT(failures, ::testing::Each(0));
  std::ifstream in(path, std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), {}};
  EXPECT_THAT(contents, ::testing::Contains(saved)) << saved.size() << " bytes, not one save's";
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  EXPECT_THAT(names, ::testing::ElementsAre("clips.swk"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace stw
