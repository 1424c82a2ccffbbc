/*
 * Classifies a path by its spelling alone, without asking the disk, and sees through the long-path
 * prefix in both checks.
 */
#include "view/path_place.h"

#include <cctype>

namespace stw {
namespace {

constexpr std::string_view kLongPrefix = "\\\\?\\";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // The casts matter because toupper is undefined for negative values, which a plain char may
    // hold for non-ASCII bytes.
    if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsNetworkSharePath(std::string_view path) {
  if (path.starts_with(kLongPrefix)) return StartsWithNoCase(path.substr(kLongPrefix.size()), "UNC\\");
  // Device paths ("\\.\") name no share.
  return path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] != '.' && path[2] != '?';
}

std::optional<char> DriveLetterOf(std::string_view path) {
  if (path.starts_with(kLongPrefix)) path.remove_prefix(kLongPrefix.size());
  // The separator is required, so "C:" and the drive-relative "C:notes" give nothing, while "c:/a"
  // gives 'C'.
  if (path.size() < 3 || path[1] != ':' || !IsSeparator(path[2])) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(path[0]))) return std::nullopt;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
}

}  // namespace stw
