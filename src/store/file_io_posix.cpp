/*
 * Reads a whole file into a string and replaces a file atomically, directly on POSIX calls. A save
 * fills a temporary under an unused name, syncs and closes it, and renames it over the target, so
 * that `path` names either the old content or the complete new one. A Descriptor closes its file
 * on every way out.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <utility>

#include "store/file_io.h"

namespace stw {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // fd_ is set to -1 before the close, so the destructor does not repeat it. The result matters
  // because some file systems report a failed write only here.
  bool Close() { return close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A name beside `path` that no other writer uses: this process's id and a
// counter of its own saves.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> next{0};
  return path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(next++);
}

}  // namespace

FileStatus ReadWholeFile(const std::string& path, std::string& bytes) {
  Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (file.get() < 0 || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileStatus::kCannotOpen;
  std::string read;
  try {
    read.resize(static_cast<std::size_t>(info.st_size));
  } catch (const std::bad_alloc&) {
    return FileStatus::kCannotOpen;
  } catch (const std::length_error&) {
    return FileStatus::kCannotOpen;
  }
  std::size_t done = 0;
  while (done < read.size()) {
    const ssize_t got = ::read(file.get(), read.data() + done, read.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileStatus::kCannotOpen;
    // The file may have shrunk since fstat. That is no error here: the resize below cuts the
    // string to the bytes that arrived.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  read.resize(done);
  // Handed over only now, so a failure above leaves the caller's `bytes` as they were.
  bytes = std::move(read);
  return FileStatus::kOk;
}

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(path);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a taken name is worth another attempt; a missing folder would fail the same way each
    // time.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return FileStatus::kCannotCreate;
  Descriptor file(fd);
  // The order matters: the data must be on the disk before the rename, or a crash could leave
  // `path` naming an incomplete file. The first failure skips the steps after it.
  const bool written = WriteAll(file.get(), bytes) && fsync(file.get()) == 0 && file.Close() &&
                       rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) {
    unlink(temporary.c_str());
    return FileStatus::kWriteFailed;
  }
  return FileStatus::kOk;
}

}  // namespace stw
