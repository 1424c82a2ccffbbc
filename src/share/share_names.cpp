#include "share/share_names.h"

#include <algorithm>

#include "store/journal_naming.h"

namespace stw {
namespace {

constexpr std::string_view kJournalPrefix = "journal-";
constexpr std::size_t kMachineDigits = 16;

bool SameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

bool EndsWithLetters(std::string_view name, std::string_view ending) {
  return name.size() >= ending.size() && SameLetters(name.substr(name.size() - ending.size()), ending);
}

std::optional<std::uint64_t> ParseHex(std::string_view digits) {
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  return value;
}

}  // namespace

std::string ShareIndexFileName(std::string_view collection_name) {
  std::string name;
  for (char c : collection_name.substr(0, 100)) name.push_back(UnfitInFileName(c) ? '_' : c);
  // Windows drops dots and spaces at the end of a name.
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  if (name.empty()) name = "Shared";
  return name + std::string(kShareIndexExtension);
}

bool IsShareIndexFileName(std::string_view file_name) {
  return file_name.size() > kShareIndexExtension.size() && EndsWithLetters(file_name, kShareIndexExtension);
}

std::string ShareJournalFileName(std::uint64_t machine) {
  return std::string(kJournalPrefix) + HexDigits(machine) + std::string(kJournalExtension);
}

std::optional<ShareJournalName> ParseShareJournalName(std::string_view file_name) {
  // Temporaries of sync services end otherwise (".tmp", ".partial") or
  // start with a dot or a tilde, so the prefix and the ending exclude them.
  if (file_name.size() < kJournalPrefix.size() + kMachineDigits + kJournalExtension.size() ||
      !SameLetters(file_name.substr(0, kJournalPrefix.size()), kJournalPrefix) ||
      !EndsWithLetters(file_name, kJournalExtension)) {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> machine = ParseHex(file_name.substr(kJournalPrefix.size(), kMachineDigits));
  if (!machine) return std::nullopt;
  std::string_view rest = file_name.substr(kJournalPrefix.size() + kMachineDigits);
  rest.remove_suffix(kJournalExtension.size());
  if (rest.empty()) return ShareJournalName{*machine, false};
  // What a sync service appends starts apart from the digits: ".sync-conflict-…",
  // " (… conflicted copy …)", "-DESKTOP-7F3K2".
  if (std::string_view(". -_(").find(rest.front()) == std::string_view::npos) return std::nullopt;
  return ShareJournalName{*machine, true};
}

}  // namespace stw
