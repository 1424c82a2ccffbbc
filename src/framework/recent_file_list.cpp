/*
 * Keeps the recent-file list in order and prepares its entries for a menu. Paths are compared as
 * text only, without asking the file system, so two spellings of one file, such as a relative and
 * a full path, count as different.
 */
#include "framework/recent_file_list.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/utf8.h"

namespace stw {
namespace {

bool SamePath(const std::string& a, const std::string& b) {
  // Bytes are taken as unsigned because std::tolower is undefined for negative values other than
  // EOF. Both slashes count as equal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y) || ((x == '/' || x == '\\') && (y == '/' || y == '\\'));
  });
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Length of the root: "C:\", "\\server\share\" or a leading separator.
std::size_t RootLength(const std::string& path) {
  // For "\\srv\share\a.txt" the share ends at the separator at index 11, so the root has 12
  // characters.
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    std::size_t server_end = path.find_first_of("\\/", 2);
    if (server_end == std::string::npos) return path.size();
    std::size_t share_end = path.find_first_of("\\/", server_end + 1);
    return share_end == std::string::npos ? path.size() : share_end + 1;
  }
  // "C:\x" has a root of 3, "C:x" one of 2.
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
  return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

}  // namespace

void RecentFileList::Add(const std::string& path) {
  if (path.empty() || capacity_ == 0) return;
  // Removing first moves a known path to the top instead of listing it twice.
  Remove(path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > capacity_) paths_.resize(capacity_);
}

void RecentFileList::Remove(const std::string& path) {
  std::erase_if(paths_, [&](const std::string& entry) { return SamePath(entry, path); });
}

void RecentFileList::Assign(const std::vector<std::string>& paths) {
  paths_.clear();
  for (const std::string& path : paths) {
    if (paths_.size() == capacity_) break;
    if (!path.empty()) paths_.push_back(path);
  }
}

// With max_length 20, "C:\first\two\name.txt" (21 characters) becomes "C:\...\two\name.txt" (19):
// root and ellipsis take 7, "two\name.txt" 12, and adding "first\" would give 25.
std::string AbbreviatePath(const std::string& path, std::size_t max_length) {
  if (CharacterCount(path) <= max_length) return path;
  const std::size_t name_start = path.find_last_of("\\/") == std::string::npos ? 0 : path.find_last_of("\\/") + 1;
  const std::string name = path.substr(name_start);
  const std::string root = path.substr(0, std::min(RootLength(path), name_start));
  const std::string ellipsis = "...\\";
  const std::size_t head_length = CharacterCount(root) + ellipsis.size();
  if (head_length + CharacterCount(name) > max_length) return name.substr(0, CharacterPrefixSize(name, max_length));
  // Take whole folders from the end while they fit.
  std::size_t keep_from = name_start;
  while (keep_from > root.size()) {
    // keep_from - 1 is the separator ending the previous folder, so the search starts one before
    // it. The result never reaches back into the root.
    std::size_t folder_start = path.find_last_of("\\/", keep_from - 2);
    folder_start = folder_start == std::string::npos || folder_start < root.size() ? root.size() : folder_start + 1;
    if (head_length + CharacterCount(std::string_view(path).substr(folder_start)) > max_length) break;
    keep_from = folder_start;
  }
  return root + ellipsis + path.substr(keep_from);
}

std::string RecentFileMenuText(std::size_t index, const std::string& display_name) {
  const std::string number = std::to_string(index + 1);
  std::string text = number;
  if (index < 9) text = "&" + number;
  if (index == 9) text = "1&0";
  text += ' ';
  for (char c : display_name) {
    // A single "&" would mark an access key, so entry 0 named "R&D.txt" becomes "&1 R&&D.txt".
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

}  // namespace stw
