#pragma once
// Reads a shared collection's folder as other computers' files arrive in
// it: a thread of its own waits for the folder's change notifications
// (ReadDirectoryChangesW) and, since a sync service or a network share may
// send none, looks again at least every `poll`. Each file the reader wants
// is read from where the reader stopped: a file that grew is offered its new
// bytes, a half-written record stays offered until more arrives, a file
// that shrank (replaced by the sync service) is read again from its start.

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <thread>

#include "framework/handles_win.h"

namespace stw {

class FolderReader {
 public:
  virtual ~FolderReader() = default;
  // Whether the file of that name (UTF-8, no folder) is to be read.
  virtual bool Wants(const std::string& name) = 0;
  // Where the next read of that file starts: the end of what was taken.
  virtual std::uint64_t Position(const std::string& name) = 0;
  // The file's bytes from `offset` (its Position, or 0 for a file that
  // shrank, which the sync service replaced) to where it ends now.
  virtual void Take(const std::string& name, std::uint64_t offset, std::string_view bytes) = 0;
  // Once after every look at the folder that offered any bytes.
  virtual void LookedAt() = 0;
};

class FolderWatcher {
 public:
  static constexpr std::chrono::milliseconds kPoll{1000};

  // Looks at `folder` once on the calling thread, so that what is there
  // is read when this returns, then on a thread of its own.
  FolderWatcher(std::wstring folder, FolderReader& reader, std::chrono::milliseconds poll = kPoll);
  // Stops the thread and waits for it.
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // False when the thread could not be started.
  bool Running() const { return thread_.joinable(); }
  // Looks at the folder now rather than at the next notice or poll.
  void Wake() const;

 private:
  void Loop();
  void LookOnce();
  // Offers what `name` holds past the reader's position; true when it offered any.
  bool ReadFile(const std::wstring& name, std::uint64_t size);

  std::wstring folder_;
  FolderReader& reader_;
  std::chrono::milliseconds poll_;
  UniqueKernelHandle stop_;
  UniqueKernelHandle wake_;
  // The size each file had when it was last read: one that has not changed
  // since is not opened again.
  std::map<std::wstring, std::uint64_t> seen_sizes_;
  std::thread thread_;
};

}  // namespace stw
