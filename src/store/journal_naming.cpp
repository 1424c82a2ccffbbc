/*
 * Builds a journal's name from a collection's path, so it can be computed again without any stored
 * table. The readable part is the file's own name, cleaned and cut to 64 bytes. The hash covers
 * the whole path and is what tells two collections apart when their readable parts agree.
 */
#include "store/journal_naming.h"

#include <cstdio>

namespace stw {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case and slash direction are folded first, so C:/Notes/A.stw and c:\notes\a.stw share one
// journal. Bytes outside ASCII are hashed as they are.
std::uint64_t PathHash(std::string_view path) {
  std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
  for (char c : path) {
    c = AsciiLower(c);
    if (c == '/') c = '\\';
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  }
  return hash;
}

}  // namespace

std::string HexDigits(std::uint64_t value) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

bool UnfitInFileName(char c) {
  return static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

std::string JournalFileName(std::string_view collection) {
  if (collection.empty()) return "Untitled" + std::string(kJournalExtension);
  std::string_view stem = collection;
  if (const std::size_t slash = stem.find_last_of("\\/:"); slash != std::string_view::npos)
    stem.remove_prefix(slash + 1);
  // The test for dot > 0 keeps a name such as .stw whole instead of leaving it empty.
  if (const std::size_t dot = stem.rfind('.'); dot != std::string_view::npos && dot > 0) stem = stem.substr(0, dot);
  std::string name;
  for (char c : stem.substr(0, 64)) {
    name.push_back(UnfitInFileName(c) ? '_' : AsciiLower(c));
  }
  return name + "-" + HexDigits(PathHash(collection)) + std::string(kJournalExtension);
}

std::string SetAsideName(std::string_view journal_name, std::uint64_t millis_since_1970) {
  std::string_view stem = journal_name;
  if (stem.ends_with(kJournalExtension)) stem.remove_suffix(kJournalExtension.size());
  return std::string(stem) + ".kept-" + std::to_string(millis_since_1970) + std::string(kJournalExtension);
}

}  // namespace stw
