/*
 * Reads files through a source that knows how much is left, and saves by writing a fresh
 * temporary, flushing it and moving it over the target. The whole-file calls wrap the streamed
 * ones. A save sweeps old temporaries of its path, then registers its own name in a process-wide
 * set before creating the file, so that a sweep on another thread passes it by. Cleanup rests on
 * destructors, so an exception from a caller's callback also removes the temporary and leaves the
 * target alone.
 */
#include "store/file_io.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>

#include "store/crc32c.h"
#include "store/file_handle.h"

namespace stw {
namespace {

using file_handle::Creation;
using file_handle::InputFile;
using file_handle::OutputFile;

class FileSource : public ByteSource {
 public:
  explicit FileSource(InputFile& file) : file_(file), remaining_(file.Size()) {}
  std::uint64_t Remaining() const override { return remaining_; }
  bool Read(char* destination, std::size_t size) override {
    // A request for more than is left fails before the file is touched, and remaining_ falls only
    // after a successful read.
    if (size > remaining_ || !file_.Read(destination, size)) return false;
    remaining_ -= size;
    return true;
  }

 private:
  InputFile& file_;
  std::uint64_t remaining_;
};

// Remembers the first failed write and writes nothing after it; counts
// what it wrote, and checksums it when asked to.
class FileSink : public ByteSink {
 public:
  FileSink(OutputFile& file, bool checksum) : file_(file), checksum_(checksum) {}
  void Write(std::string_view bytes) override {
    ok_ = ok_ && file_.Write(bytes);
    // The totals describe the file only while ok() holds, which a save checks before handing them
    // on.
    written_.size += bytes.size();
    if (checksum_) written_.crc = Crc32c(bytes, written_.crc);
  }
  bool ok() const { return ok_; }
  const WrittenFile& Written() const { return written_; }

 private:
  OutputFile& file_;
  bool checksum_;
  bool ok_ = true;
  WrittenFile written_;
};

constexpr std::string_view kTemporaryMark = ".tmp";

// A name beside `path` that no other save uses: the process id and a count
// of this process's saves.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> next{0};
  // With process id 812, the third name made for "a.swk" is "a.swk.tmp812-2".
  return path + std::string(kTemporaryMark) + std::to_string(file_handle::ProcessId()) + "-" + std::to_string(next++);
}

bool IsNumber(std::string_view text) {
  // The empty test is needed because all_of is true for an empty range.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What TemporaryName adds after ".tmp": digits, "-", digits.
bool IsTemporaryEnding(std::string_view ending) {
  // Splits at the first dash: "812-2" passes, "-2" fails on its empty first part and "812-2-1" on
  // the second dash.
  const std::size_t dash = ending.find('-');
  return dash != std::string_view::npos && IsNumber(ending.substr(0, dash)) && IsNumber(ending.substr(dash + 1));
}

// The temporaries this process is writing: never leftovers, also between
// their file's close and their move into place, when no lock guards them.
class TemporaryInUse {
 public:
  explicit TemporaryInUse(std::string name) : name_(std::move(name)) {
    std::lock_guard<std::mutex> lock(mutex_);
    names_.insert(name_);
  }
  ~TemporaryInUse() {
    std::lock_guard<std::mutex> lock(mutex_);
    names_.erase(name_);
  }
  TemporaryInUse(const TemporaryInUse&) = delete;
  TemporaryInUse& operator=(const TemporaryInUse&) = delete;

  static bool Has(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    return names_.count(name) != 0;
  }

 private:
  static inline std::mutex mutex_;
  static inline std::set<std::string> names_;
  std::string name_;
};

// Removes the temporary unless it was put in place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) file_handle::Remove(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

}  // namespace

FileStatus ReadFileStreamed(const std::string& path, const std::function<void(ByteSource&)>& consume) {
  InputFile file(path);
  if (!file.IsOpen()) return FileStatus::kCannotOpen;
  FileSource source(file);
  consume(source);
  // Says only that the file was opened; `consume` has to report its own failures, by throwing or
  // through what it captures.
  return FileStatus::kOk;
}

int RemoveLeftoverTemporaries(const std::string& path) {
  const std::string prefix = path + std::string(kTemporaryMark);
  int removed = 0;
  for (const std::string& ending : file_handle::NameEndings(prefix)) {
    const std::string name = prefix + ending;
    // The call that deletes comes last, reached only by names of the right form that this process
    // is not writing.
    if (IsTemporaryEnding(ending) && !TemporaryInUse::Has(name) && file_handle::RemoveUnlessInUse(name)) ++removed;
  }
  return removed;
}

FileStatus WriteFileAtomicallyStreamed(const std::string& path, const std::function<void(ByteSink&)>& produce,
                                       const BeforeReplace& before_replace) {
  RemoveLeftoverTemporaries(path);
  // Declared before the file, so that it is removed only after the file is
  // closed, and counted in use until then.
  std::optional<TemporaryInUse> in_use;
  std::optional<TemporaryFile> temporary;
  OutputFile file;
  std::string name;
  Creation created = Creation::kExists;
  // Only a name already taken is worth another try; kFailed ends the loop at once.
  for (int attempt = 0; attempt < 100 && created == Creation::kExists; ++attempt) {
    name = TemporaryName(path);
    // Registered before the file exists, so no sweep in this process can find it unregistered. A
    // retry drops the previous name.
    in_use.emplace(name);
    created = file.CreateNew(name);
  }
  if (created != Creation::kCreated) return FileStatus::kCannotCreate;
  // Armed only after creation succeeded; earlier, a failed attempt would delete a file that
  // belongs to someone else.
  temporary.emplace(name);
  FileSink sink(file, static_cast<bool>(before_replace));
  produce(sink);
  if (!file.Finish() || !sink.ok()) return FileStatus::kWriteFailed;
  if (before_replace) before_replace(sink.Written());
  if (!file_handle::Replace(name, path)) return FileStatus::kWriteFailed;
  // The temporary's name is now gone, so there is nothing left to remove.
  temporary->Keep();
  return FileStatus::kOk;
}

FileStatus ReadWholeFile(const std::string& path, std::string& bytes) {
  bool read = false;
  const FileStatus status = ReadFileStreamed(path, [&](ByteSource& source) {
    std::string all;
    // Remaining() is 64-bit but resize takes a size_t, so a 32-bit build must refuse a larger size
    // before it is cut down.
    if (source.Remaining() > all.max_size()) return;
    try {
      all.resize(source.Remaining());
    } catch (const std::bad_alloc&) {
      return;
    } catch (const std::length_error&) {
      return;
    }
    read = source.Read(all.data(), all.size());
    // Assigned only after a full read, so the caller's string is unchanged on failure.
    if (read) bytes = std::move(all);
  });
  return status == FileStatus::kOk && !read ? FileStatus::kCannotOpen : status;
}

FileStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
  return WriteFileAtomicallyStreamed(path, [bytes](ByteSink& sink) { sink.Write(bytes); });
}

}  // namespace stw
