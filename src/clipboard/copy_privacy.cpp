/*
 * Sorts a copy into private, local-only or shared from its marks and the program that made it, and
 * keeps the shared list of programs whose copies are private. One name comparison serves both
 * parsing the list and judging a copy, and the list passes in and out by value under a mutex, so a
 * reader works on its own copy.
 */
#include "clipboard/copy_privacy.h"

#include <algorithm>
#include <utility>

namespace stw {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

CopyPrivacy DecideCopyPrivacy(const CopyMarks& marks, const std::vector<std::string>& ignored_programs) {
  // An absent mark is an empty optional, which never equals 0u, so history refuses only when it
  // was read as 0.
  if (marks.viewer_ignore || marks.excluded_from_monitors || marks.history == 0u) return CopyPrivacy::kPrivate;
  if (!marks.program.empty() &&
      std::ranges::any_of(ignored_programs, [&](const std::string& name) { return SameProgram(name, marks.program); })) {
    return CopyPrivacy::kPrivate;
  }
  return marks.cloud == 0u ? CopyPrivacy::kLocalOnly : CopyPrivacy::kShared;
}

std::string_view ProgramFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool SameProgram(std::string_view a, std::string_view b) {
  a = ProgramFileName(a);
  b = ProgramFileName(b);
  // An empty name matches nothing, not even another empty one.
  return !a.empty() &&
         std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::vector<std::string> ParseProgramList(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view name = Trimmed(text.substr(0, end));
    // The last line has no newline, so the cap keeps the removal within the text and ends the
    // loop.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (ProgramFileName(name).empty()) continue;
    if (std::ranges::none_of(names, [&](const std::string& known) { return SameProgram(known, name); })) {
      names.emplace_back(ProgramFileName(name));
    }
  }
  return names;
}

void IgnoredPrograms::Set(std::vector<std::string> names) {
  std::lock_guard lock(mutex_);
  names_ = std::move(names);
}

std::vector<std::string> IgnoredPrograms::Get() const {
  std::lock_guard lock(mutex_);
  return names_;
}

IgnoredPrograms& TheIgnoredPrograms() {
  static IgnoredPrograms programs;
  return programs;
}

}  // namespace stw
