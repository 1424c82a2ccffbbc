#pragma once
// The small system icon of each path of the file lists, looked up once per
// path and again only when the path's file changes or the cache is cleared,
// so that showing a list of 100,000 paths does not ask the disk 100,000
// times on every refresh.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace stw {

// What tells that a file changed: whether it exists, its last write and size.
struct FileStamp {
  bool exists = false;
  std::uint64_t write_time = 0;
  std::uint64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

// The disk and the system's icon list.
class FileIconSource {
 public:
  virtual ~FileIconSource() = default;
  virtual FileStamp Stamp(const std::string& path) = 0;
  // The icon index of the path, 0 when it cannot be had.
  virtual int LookUpIcon(const std::string& path) = 0;
};

class FileIconCache {
 public:
  explicit FileIconCache(FileIconSource& source) : source_(source) {}

  // The icon of `path`: from the cache, or looked up and kept.
  int IconOf(const std::string& path);

  // Checks the stamps of the next `budget` kept paths (round robin over the
  // cache) and looks up again the icon of each whose file changed. Returns
  // how many icons changed.
  std::size_t Recheck(std::size_t budget);

  // Forgets every path: the next IconOf of each looks it up again.
  void Clear();

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    FileStamp stamp;
    int icon = 0;
  };
  using Entries = std::unordered_map<std::string, Entry>;

  FileIconSource& source_;
  Entries entries_;
  // Kept paths in the order they came, for the round robin; map nodes do not
  // move, so these stay valid until Clear.
  std::vector<Entries::value_type*> order_;
  std::size_t next_recheck_ = 0;
};

}  // namespace stw
