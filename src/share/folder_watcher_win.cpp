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

}  // namespace

FolderWatcher::FolderWatcher(std::wstring folder, FolderReader& reader, std::chrono::milliseconds poll)
    : folder_(std::move(folder)),
      reader_(reader),
      poll_(poll),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  LookOnce();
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
                                 FALSE,
                                 FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE,
                                 nullptr, &overlapped, nullptr);
  };
  // Without notices (a folder that refuses them) the poll alone goes on.
  bool listening = listen();
  // What changed between the first look and the listening.
  LookOnce();
  for (;;) {
    HANDLE waits[3] = {stop_.get(), wake_.get(), changed.get()};
    const DWORD woke = WaitForMultipleObjects(listening ? 3 : 2, waits, FALSE, static_cast<DWORD>(poll_.count()));
    if (woke == WAIT_OBJECT_0) break;
    if (listening && woke == WAIT_OBJECT_0 + 2) {
      DWORD bytes = 0;
      // The notices themselves do not matter: every look reads every file.
      GetOverlappedResult(directory.get(), &overlapped, &bytes, FALSE);
      listening = listen();
    }
    LookOnce();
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
      offered |= ReadFile(found.cFileName, SizeOf(found));
    } while (FindNextFileW(search.get(), &found));
  }
  if (offered) reader_.LookedAt();
}

bool FolderWatcher::ReadFile(const std::wstring& name, std::uint64_t size) {
  auto seen = seen_sizes_.find(name);
  if (seen != seen_sizes_.end() && seen->second == size) return false;
  UniqueFile file(CreateFileW((folder_ + L"\\" + name).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  // Held by a sync service that is writing it: the next look tries again.
  if (!file) return false;
  seen_sizes_[name] = size;
  const std::string utf8 = Narrow(name);
  std::uint64_t offset = reader_.Position(utf8);
  if (size < offset) offset = 0;
  bool offered = false;
  std::string bytes;
  std::uint64_t piece_size = kReadPiece;
  while (offset < size) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN)) break;
    const auto piece = static_cast<DWORD>(std::min(size - offset, piece_size));
    bytes.resize(piece);
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data(), piece, &got, nullptr) || got == 0) break;
    bytes.resize(got);
    reader_.Take(utf8, offset, bytes);
    offered = true;
    const std::uint64_t next = reader_.Position(utf8);
    if (next <= offset) {
      // A record cut off at the end of the file, or a file that cannot be
      // read on, waits for more bytes; one larger than the piece gets a
      // larger one.
      if (offset + got >= size) break;
      piece_size *= 2;
      continue;
    }
    offset = next;
  }
  return offered;
}

}  // namespace stw
