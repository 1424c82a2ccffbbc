// The folder watcher on Wine's real files and change notifications, with a
// reader that takes only whole lines (as the feed takes whole records).

#include "share/folder_watcher_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/wide_text_win.h"

namespace stw {
namespace {

// Takes the whole lines of the files named "*.log"; what it holds is what
// the reader built from the bytes it was offered.
class LineReader : public FolderReader {
 public:
  // The size test leaves out a file named just ".log".
  bool Wants(const std::string& name) override { return name.size() > 4 && name.ends_with(".log"); }
  // The offset after the last whole line taken. A name not seen before is entered with 0, so a new
  // file is read from its start.
  std::uint64_t Position(const std::string& name) override {
    const std::lock_guard lock(mutex_);
    return positions_[name];
  }
  // Keeps the bytes up to the last newline and leaves the rest to be offered again. For
  // "first\nsec" at offset 0 the newline is at 5, so 6 bytes are kept and the position is 6;
  // "second\n" offered from 6 then moves it to 13.
  void Take(const std::string& name, std::uint64_t offset, std::string_view bytes) override {
    const std::lock_guard lock(mutex_);
    // Offset 0 means the file is read anew. The old lines go before the search for a newline, so
    // they do not linger even when the new content has no whole line yet.
    if (offset == 0) {
      lines_[name].clear();
      positions_[name] = 0;
    }
    const std::size_t end = bytes.rfind('\n');
    if (end == std::string_view::npos) return;
    lines_[name] += bytes.substr(0, end + 1);
    positions_[name] = offset + end + 1;
  }
  void LookedAt() override {
    const std::lock_guard lock(mutex_);
    ++looks_;
  }

  // Returns a copy made under the lock, as the watcher may change the text while the test compares
  // it. A file never taken gives an empty string.
  std::string Lines(const std::string& name) {
    const std::lock_guard lock(mutex_);
    return lines_[name];
  }
  int Looks() {
    const std::lock_guard lock(mutex_);
    return looks_;
  }

 private:
  // Guards the three members below, which the watcher fills while the test's thread polls them.
  std::mutex mutex_;
  std::map<std::string, std::uint64_t> positions_;
  std::map<std::string, std::string> lines_;
  int looks_ = 0;
};

// Polls every 5 ms, testing `done` before the deadline, so a condition that already holds succeeds
// even with no patience. The steady clock keeps a change of the system time from shortening the
// wait.
template <class Done>
bool WaitUntil(Done done, std::chrono::milliseconds patience = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class FolderWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    folder_ =
        std::wstring(temp) + L"stw_watch_" + Widen(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left the folder behind, and CreateDirectoryW fails on one
    // that exists.
    Clear();
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
  }
  void TearDown() override { Clear(); }

  // RemoveDirectoryW removes only an empty folder, so a test that writes a file under another name
  // must add that name here.
  void Clear() {
    for (const wchar_t* name : {L"a.log", L"b.log", L"other.txt"}) DeleteFileW((folder_ + L"\\" + name).c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  // Writes as another program does: appended, or the whole file anew.
  void Write(const wchar_t* name, const std::string& bytes, bool append) {
    // FILE_APPEND_DATA puts the bytes at the end and OPEN_ALWAYS creates a missing file;
    // CREATE_ALWAYS empties an existing one first. Sharing for reading lets the watcher open the
    // file meanwhile.
    HANDLE file =
        CreateFileW((folder_ + L"\\" + name).c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ,
                    nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  std::wstring folder_;
};

TEST_F(FolderWatcherTest, WhatIsThereIsReadBeforeTheWatcherReturns) {
  Write(L"a.log", "one\ntwo\n", false);
  Write(L"other.txt", "not wanted\n", false);
  // Declared before the watcher, which holds on to it, so that it is destroyed after the watcher.
  LineReader reader;
  FolderWatcher watcher(folder_, reader, std::chrono::hours(1));
  // Checked without waiting: the lines have to be there as soon as the constructor returns.
  EXPECT_EQ(reader.Lines("a.log"), "one\ntwo\n");
  EXPECT_EQ(reader.Lines("other.txt"), "");
}

TEST_F(FolderWatcherTest, AppendsAndNewFilesArriveByNoticeAndACutLineWaitsForItsEnd) {
  LineReader reader;
  // A poll of an hour: only the change notices can bring these.
  FolderWatcher watcher(folder_, reader, std::chrono::hours(1));
  ASSERT_TRUE(watcher.Running());
  Write(L"a.log", "first\nsec", true);
  ASSERT_TRUE(WaitUntil([&] { return reader.Lines("a.log") == "first\n"; })) << reader.Lines("a.log");
  Write(L"a.log", "ond\n", true);
  ASSERT_TRUE(WaitUntil([&] { return reader.Lines("a.log") == "first\nsecond\n"; })) << reader.Lines("a.log");
  Write(L"b.log", "new file\n", false);
  ASSERT_TRUE(WaitUntil([&] { return reader.Lines("b.log") == "new file\n"; })) << reader.Lines("b.log");
}

TEST_F(FolderWatcherTest, AFileThatShrankIsReadAgainFromItsStart) {
  Write(L"a.log", "old line one\nold line two\n", false);
  LineReader reader;
  FolderWatcher watcher(folder_, reader, std::chrono::milliseconds(100));
  ASSERT_EQ(reader.Lines("a.log"), "old line one\nold line two\n");
  // The reader's position is 26 after two lines of 13 bytes, and the new file has only 9, which is
  // how the change shows as a shrinking. Reading on from 26 would never find the new line.
  Write(L"a.log", "replaced\n", false);
  ASSERT_TRUE(WaitUntil([&] { return reader.Lines("a.log") == "replaced\n"; })) << reader.Lines("a.log");
}

TEST_F(FolderWatcherTest, AWakeLooksAtOnceAndTheWatcherStopsWhenDestroyed) {
  LineReader reader;
  {
    FolderWatcher watcher(folder_, reader, std::chrono::hours(1));
    const int looks = reader.Looks();
    Write(L"a.log", "woken\n", false);
    watcher.Wake();
    ASSERT_TRUE(WaitUntil([&] { return reader.Lines("a.log") == "woken\n"; }));
    EXPECT_GT(reader.Looks(), looks);
  }
  // Counted after the watcher's destructor has returned, so a further look would mean that it
  // still ran. The reader lives in the outer scope to be asked here.
  const int looks = reader.Looks();
  Write(L"a.log", "after the end\n", true);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(reader.Looks(), looks);
}

}  // namespace
}  // namespace stw
