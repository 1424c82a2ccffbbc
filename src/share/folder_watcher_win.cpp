#include "share/folder_watcher_win.h"

#include <algorithm>
#include <utility>

#include "base/wide_text_win.h"

namespace stw {
namespace {

// Read in pieces, so that a large journal arriving whole never sits in
// memory twice beside what the reader builds from it.
constexpr std::uint64_t kReadPiece = 8u << 20;

std::uint64_t SizeOf(const WIN32_FIND_DATAW& found) {
  return (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
}

// The size of a file named outside the folder; 0 when it is not there.
std::uint64_t SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

FolderWatcher::FolderWatcher(std::wstring folder, std::vector<std::wstring> also, FolderReader& reader,
                             std::chrono::milliseconds poll)
    : folder_(std::move(folder)),
      also_(std::move(also)),
      reader_(reader),
      poll_(poll),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  if (stop_ && wake_) thread_ = std::thread([this] { Loop(); });
}

FolderWatcher::~FolderWatcher() {
  if (!thread_.joinable()) return;
  SetEvent(stop_.get());
  thread_.join();
}

void FolderWatcher::Wake() const {
  if (wake_) SetEvent(wake_.get());
}

void FolderWatcher::Loop() {
  UniqueFile directory(CreateFileW(folder_.c_str(), FILE_LIST_DIRECTORY,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
  UniqueKernelHandle changed(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // DWORD-aligned, as the notices are.
  std::vector<DWORD> notices(16384);
  OVERLAPPED overlapped{};
  overlapped.hEvent = changed.get();
  const auto listen = [&] {
    ResetEvent(changed.get());
    return directory && changed &&
           ReadDirectoryChangesW(directory.get(), notices.data(), static_cast<DWORD>(notices.size() * sizeof(DWORD)),
                                 FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                            FILE_NOTIFY_CHANGE_LAST_WRITE,
                                 nullptr, &overlapped, nullptr);
  };
  // Without notices (a folder that refuses them) the poll alone goes on.
  bool listening = listen();
  for (;;) {
    LookOnce();
    HANDLE waits[3] = {stop_.get(), wake_.get(), changed.get()};
    const DWORD woke = WaitForMultipleObjects(listening ? 3 : 2, waits, FALSE, static_cast<DWORD>(poll_.count()));
    if (woke == WAIT_OBJECT_0) break;
    if (listening && woke == WAIT_OBJECT_0 + 2) {
      DWORD bytes = 0;
      // The notices themselves do not matter: every look reads every file.
      GetOverlappedResult(directory.get(), &overlapped, &bytes, FALSE);
      listening = listen();
    }
  }
  if (listening) {
    CancelIo(directory.get());
    DWORD bytes = 0;
    GetOverlappedResult(directory.get(), &overlapped, &bytes, TRUE);
  }
}

void FolderWatcher::LookOnce() {
  bool offered = false;
  WIN32_FIND_DATAW found{};
  UniqueFileSearch search(FindFirstFileW((folder_ + L"\\*").c_str(), &found));
  if (search) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      if (!reader_.Wants(Narrow(found.cFileName))) continue;
      ReadFile(folder_ + L"\\" + found.cFileName, SizeOf(found), offered);
    } while (FindNextFileW(search.get(), &found));
  }
  for (const std::wstring& path : also_) ReadFile(path, SizeOf(path), offered);
  if (offered) reader_.LookedAt();
}

void FolderWatcher::ReadFile(const std::wstring& path, std::uint64_t size, bool& offered) {
  FileState& state = files_[path];
  if (size == state.seen_size) return;
  const bool restart = size < state.taken;
  if (restart) state.taken = 0;
  UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // Held by a sync service that is writing it: the next look tries again.
  if (!file) return;
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(state.taken);
  if (!SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN)) return;
  state.seen_size = size;
  const std::string name = Narrow(path);
  std::string bytes;
  bool first = true;
  for (std::uint64_t left = size - state.taken; left > 0;) {
    const std::size_t kept = bytes.size();
    const auto piece = static_cast<DWORD>(std::min(left, kReadPiece));
    bytes.resize(kept + piece);
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data() + kept, piece, &got, nullptr)) got = 0;
    bytes.resize(kept + got);
    if (got == 0) break;
    left -= got;
    const std::size_t took = reader_.Take(name, bytes, restart && first);
    first = false;
    offered = true;
    state.taken += took;
    bytes.erase(0, took);
  }
}

}  // namespace stw
