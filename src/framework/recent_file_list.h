#pragma once
// The recent-file list: the most recently opened or saved paths, newest
// first, each at most once (Windows paths compare without regard to case).

#include <cstddef>
#include <string>
#include <vector>

namespace stw {

class RecentFileList {
 public:
  explicit RecentFileList(std::size_t capacity) : capacity_(capacity) {}

  // Puts the path at the top; an equal entry further down is dropped, and
  // the oldest falls off when the list is full. Empty paths are ignored.
  void Add(const std::string& path);
  // Replaces the whole list, as when it is loaded (empties skipped, the
  // list cut to its capacity).
  void Assign(const std::vector<std::string>& paths);
  // Drops the entry of that path, if any.
  void Remove(const std::string& path);

  const std::vector<std::string>& Paths() const { return paths_; }
  std::size_t Capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  std::vector<std::string> paths_;
};

// A path shortened for a menu: whole when it has at most max_length
// characters; otherwise the drive or share, "\...\" and as many of the last
// folders as fit before the file name; the file name alone (itself cut) when
// even "C:\...\name" is too long. Characters are code points of the UTF-8
// path, so a name in any script is never cut inside one.
std::string AbbreviatePath(const std::string& path, std::size_t max_length);

// The menu text of entry `index` (0-based): "&1 name" ... "&9 name", "1&0
// name", then "11 name" ... without an access key (one would repeat the key
// of 1 to 6); every "&" of the name doubled so that it shows.
std::string RecentFileMenuText(std::size_t index, const std::string& display_name);

}  // namespace stw
