#pragma once
// Reads a shared collection's folder as other computers' files arrive in
// it: a thread of its own waits for the folder's change notifications
// (ReadDirectoryChangesW) and, since a sync service or a network share may
// send none, looks again at least every `poll`. Each file the reader wants
// is read from where the reader stopped: a file that grew is offered its new
// bytes, a half-written record stays offered until the rest arrives, a file
// that shrank (replaced by the sync service) is read again from its start.
// Nothing here runs on the window's thread.

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/handles_win.h"

namespace stw {

class FolderReader {
 public:
  virtual ~FolderReader() = default;
  // Whether the file of that name (UTF-8, no folder) is to be read.
  virtual bool Wants(const std::string& name) = 0;
  // The bytes of the file `path` (UTF-8) from where the last call stopped
  // (from 0 after `restart`); returns how many of them it took. What it
  // leaves is offered again, with what follows, once the file grows.
  virtual std::size_t Take(const std::string& path, std::string_view bytes, bool restart) = 0;
  // Once after every look at the folder that offered any bytes.
  virtual void LookedAt() = 0;
};

class FolderWatcher {
 public:
  static constexpr std::chrono::milliseconds kPoll{1000};

  // Watches `folder`, and the files `also` (full paths) wherever they are.
  // The reader is called on the watcher's thread only, first at once.
  FolderWatcher(std::wstring folder, std::vector<std::wstring> also, FolderReader& reader,
                std::chrono::milliseconds poll = kPoll);
  // Stops the thread and waits for it.
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // False when the thread could not be started.
  bool Running() const { return thread_.joinable(); }
  // Looks at the folder now rather than at the next notice or poll.
  void Wake() const;

 private:
  struct FileState {
    std::uint64_t taken = 0;
    std::uint64_t seen_size = 0;
  };

  void Loop();
  void LookOnce();
  void ReadFile(const std::wstring& path, std::uint64_t size, bool& offered);

  std::wstring folder_;
  std::vector<std::wstring> also_;
  FolderReader& reader_;
  std::chrono::milliseconds poll_;
  UniqueKernelHandle stop_;
  UniqueKernelHandle wake_;
  std::map<std::wstring, FileState> files_;
  std::thread thread_;
};

}  // namespace stw
