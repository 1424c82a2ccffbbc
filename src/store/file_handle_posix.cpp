/*
 * Implements the file interface on POSIX descriptors. An OutputFile takes an flock when created
 * and holds it until its descriptor closes; RemoveUnlessInUse tries for the same lock before it
 * unlinks, which tells a file being written from a leftover. Reads and writes loop until the full
 * size has moved, and failures come back as false or an enum value.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "store/file_handle.h"

namespace stw::file_handle {

InputFile::InputFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  // A folder can be opened read-only too, so only regular files pass; otherwise handle_ stays
  // kClosed and IsOpen shows the failure.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return;
  }
  handle_ = fd;
  size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() {
  if (IsOpen()) close(static_cast<int>(handle_));
}

bool InputFile::Read(char* destination, std::size_t size) {
  while (size > 0) {
    const ssize_t got = read(static_cast<int>(handle_), destination, size);
    if (got < 0 && errno == EINTR) continue;
    // Zero means that the file ended before `size` bytes, for instance because it shrank after
    // fstat.
    if (got <= 0) return false;
    destination += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

OutputFile::~OutputFile() {
  if (handle_ != kClosed) close(static_cast<int>(handle_));
}

Creation OutputFile::CreateNew(const std::string& path) {
  // O_EXCL makes the test for an existing file and the creation one step, so two writers cannot
  // both get the same name.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? Creation::kExists : Creation::kFailed;
  // Held while the file is written, so that RemoveUnlessInUse passes it by;
  // a file system without locks only loses that protection.
  flock(fd, LOCK_EX | LOCK_NB);
  handle_ = fd;
  return Creation::kCreated;
}

bool OutputFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(static_cast<int>(handle_), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool OutputFile::Finish() {
  const int fd = static_cast<int>(handle_);
  // Cleared first, so that the destructor does not close the number again when it may already
  // belong to another file.
  handle_ = kClosed;
  const bool flushed = fsync(fd) == 0;
  // close stands first in the expression so that it runs even after a failed flush.
  return close(fd) == 0 && flushed;
}

bool Replace(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

void Remove(const std::string& path) { unlink(path.c_str()); }

bool RemoveUnlessInUse(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // An flock belongs to one opening of the file, so this second opening conflicts with a writer
  // even in the same process; LOCK_NB makes it fail instead of wait.
  const bool removed = flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(path.c_str()) == 0;
  close(fd);
  return removed;
}

std::vector<std::string> NameEndings(const std::string& prefix) {
  const std::size_t slash = prefix.rfind('/');
  // For "a/b.tmp" the folder is "a/" and the start "b.tmp". Keeping the slash makes a file in the
  // root give "/" and not an empty name.
  const std::string folder = slash == std::string::npos ? "." : prefix.substr(0, slash + 1);
  const std::string start = slash == std::string::npos ? prefix : prefix.substr(slash + 1);
  std::vector<std::string> endings;
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.c_str()), &closedir);
  if (!entries) return endings;
  while (const dirent* entry = readdir(entries.get())) {
    const std::string_view name = entry->d_name;
    if (name.substr(0, start.size()) == start) endings.emplace_back(name.substr(start.size()));
  }
  return endings;
}

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

}  // namespace stw::file_handle
