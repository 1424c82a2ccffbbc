#pragma once
// Writes a collection's journal file as the collection changes. Each record
// is written (WriteFile, into the system's cache) on the thread that made
// the change, before the change is shown, so a process that dies loses
// nothing it showed; a queue to another thread could lose what was in it.
// Only the flush to the disk (FlushFileBuffers, for power cuts) runs on a
// thread of its own: at most `flush_delay` after the first unflushed change,
// one flush for a whole burst.

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "framework/handles_win.h"
#include "store/change_recorder.h"

namespace stw {

class JournalWriter : public ChangeRecorder {
 public:
  static constexpr std::chrono::milliseconds kFlushDelay{200};

  // A journal at `path` that begins with `start` (magic and header). The
  // file is made at the first change, so a collection that never changes
  // leaves none. With `continue_at`, the existing file is continued instead,
  // cut back first to that many bytes (the end of its last whole record).
  JournalWriter(std::wstring path, std::string start, std::optional<std::uint64_t> continue_at = std::nullopt,
                std::chrono::milliseconds flush_delay = kFlushDelay);
  // Flushes what is unflushed and closes; the file stays.
  ~JournalWriter() override;
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  void Record(const RecordedChange& change) override;
  // Writes a save mark naming the file's full path and flushes it at once,
  // so that it reaches the disk before the new file replaces the old one.
  // A new journal that holds no change yet gets none.
  void RecordSaving(const std::string& path, const WrittenFile& file) override;
  // Writes records already encoded (whole ones), as Record does.
  void Append(std::string_view records);

  // Ends the journal: closes it and removes its file.
  void Discard();

  const std::wstring& Path() const { return path_; }
  // False once a write failed; the journal stops there.
  bool Healthy() const { return healthy_; }
  // The file's length as written so far (0 before the first change).
  std::uint64_t Written() const { return written_; }
  // The flushes made so far.
  std::uint64_t Flushes() const;
  // The writes of changes so far (Record and Append each count one).
  std::uint64_t Records() const { return records_; }

 private:
  bool Open();
  void Close();
  void FlushLoop();

  std::wstring path_;
  std::string start_;
  std::optional<std::uint64_t> continue_at_;
  std::chrono::milliseconds flush_delay_;
  UniqueFile file_;
  bool healthy_ = true;
  std::uint64_t written_ = 0;
  std::string buffer_;
  std::uint64_t records_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool dirty_ = false;
  bool stop_ = false;
  std::chrono::steady_clock::time_point first_unflushed_;
  std::uint64_t flushes_ = 0;
  std::thread flusher_;
};

}  // namespace stw
