#include "store/journal_writer_win.h"

#include <utility>

#include "base/absolute_path_win.h"
#include "store/journal_format.h"

namespace stw {
namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    // WriteFile takes a 32-bit count, so bytes go out in pieces of at most 1 GiB.
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!WriteFile(file, bytes.data(), piece, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

JournalWriter::JournalWriter(std::wstring path, std::string start, std::optional<std::uint64_t> continue_at,
                             std::chrono::milliseconds flush_delay)
    : path_(std::move(path)), start_(std::move(start)), continue_at_(continue_at), flush_delay_(flush_delay) {}

JournalWriter::~JournalWriter() { Close(); }

bool JournalWriter::Open() {
  // Others may read the journal (a later merge, a curious user) but only we write it.
  file_.reset(CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                          continue_at_ ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file_) return false;
  if (continue_at_) {
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(*continue_at_);
    if (!SetFilePointerEx(file_.get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file_.get())) return false;
    written_ = *continue_at_;
  } else if (!WriteAll(file_.get(), start_)) {
    return false;
  } else {
    written_ = start_.size();
  }
  flusher_ = std::thread([this] { FlushLoop(); });
  return true;
}

void JournalWriter::Record(const RecordedChange& change) {
  buffer_.clear();
  AppendJournalRecord(buffer_, change);
  Append(buffer_);
}

void JournalWriter::Append(std::string_view records) {
  if (!healthy_) return;
  if (!file_ && !Open()) {
    healthy_ = false;
    return;
  }
  if (!WriteAll(file_.get(), records)) {
    healthy_ = false;
    return;
  }
  ++records_;
  written_ += records.size();
  const std::lock_guard lock(mutex_);
  if (!dirty_) {
    dirty_ = true;
    first_unflushed_ = std::chrono::steady_clock::now();
    wake_.notify_one();
  }
}

void JournalWriter::RecordSaving(const std::string& path, const WrittenFile& file) {
  // A new journal without a change has nothing a replay could bring twice;
  // a continued one holds the changes restored from it.
  if (!healthy_ || (!file_ && !continue_at_)) return;
  if (!file_ && !Open()) {
    healthy_ = false;
    return;
  }
  buffer_.clear();
  AppendJournalSaveMark(buffer_, {AbsolutePath(path), file.size, file.crc});
  if (!WriteAll(file_.get(), buffer_)) {
    healthy_ = false;
    return;
  }
  written_ += buffer_.size();
  // Not left to the flusher: a power cut must never find the new file in
  // place and this mark missing.
  FlushFileBuffers(file_.get());
}

void JournalWriter::FlushLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return dirty_ || stop_; });
    if (dirty_) {
      // Changes that come meanwhile ride on this one flush.
      wake_.wait_until(lock, first_unflushed_ + flush_delay_, [this] { return stop_; });
      // Cleared before the flush, not after: a record written while the lock is released sets it
      // again and gets another flush.
      dirty_ = false;
      lock.unlock();
      FlushFileBuffers(file_.get());
      lock.lock();
      ++flushes_;
    }
    if (stop_ && !dirty_) return;
  }
}

std::uint64_t JournalWriter::Flushes() const {
  const std::lock_guard lock(mutex_);
  return flushes_;
}

void JournalWriter::Close() {
  if (flusher_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    flusher_.join();
  }
  file_.reset();
}

void JournalWriter::Discard() {
  Close();
  DeleteFileW(path_.c_str());
  healthy_ = false;
}

}  // namespace stw
