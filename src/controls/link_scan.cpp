/*
 * Splits text at blanks and line ends and returns the words a predicate accepts as index ranges.
 * FindLinkAt and LinkText then work on those ranges, which fit only the text they were scanned
 * from.
 */
#include "controls/link_scan.h"

#include <algorithm>
#include <array>

namespace stw {
namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view word, std::string_view prefix) {
  if (word.size() < prefix.size()) return false;
  // Only the word is lowered, so prefixes must be given in lower case.
  return std::equal(prefix.begin(), prefix.end(), word.begin(),
                    [](char p, char w) { return p == AsciiLower(w); });
}

}  // namespace

bool HasLinkPrefix(std::string_view word) {
  static constexpr std::array<std::string_view, 2> kPrefixes = {"http://", "mailto:"};
  return std::any_of(kPrefixes.begin(), kPrefixes.end(),
                     [word](std::string_view prefix) { return StartsWithNoCase(word, prefix); });
}

bool IsWordBreak(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

std::vector<LinkRange> ScanLinks(std::string_view text, std::size_t first, std::size_t last,
                                 const LinkPredicate& is_link) {
  std::vector<LinkRange> links;
  if (first > text.size()) return links;
  last = std::min(last, text.size());
  std::size_t start = first;
  for (std::size_t i = first; i <= last; ++i) {
    if (i < text.size() && !IsWordBreak(text[i])) continue;
    const std::string_view word = text.substr(start, i - start);
    // i is one past the word's last character; this limit also makes both casts below lossless.
    if (i <= kLinkIndexLimit && !word.empty() && is_link(word)) {
      links.push_back({static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(word.size())});
    }
    start = i + 1;
  }
  return links;
}

const LinkRange* FindLinkAt(const std::vector<LinkRange>& links, std::size_t c) {
  for (const LinkRange& range : links) {
    if (range.nStart <= c && c < static_cast<std::size_t>(range.nStart) + range.nLength) return &range;
  }
  return nullptr;
}

std::string LinkText(std::string_view text, const LinkRange& range) {
  if (range.nStart >= text.size()) return {};
  return std::string(text.substr(range.nStart, range.nLength));
}

bool IsBelowText(int y, int last_char_y, int line_height) {
  // With the last character at 100 and a line height of 16, y = 116 is still on the text and 117
  // is below. The wider type keeps the sum from overflowing.
  return y < 0 || static_cast<long long>(y) > static_cast<long long>(last_char_y) + line_height;
}

}  // namespace stw
