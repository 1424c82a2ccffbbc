#include "view/text_find.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "framework/utf8.h"
#include "view/case_folding.h"

namespace stw {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Non-zero when a byte of `word` is zero; the lowest set bit marks the first
// such byte (higher bits may be wrong, so only the lowest is read).
std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

// Byte offset of the lowest marked byte in memory order (the word was
// loaded from little-endian memory: its first byte is its lowest).
static_assert(std::endian::native == std::endian::little);
std::size_t FirstMarked(std::uint64_t marks) { return static_cast<std::size_t>(std::countr_zero(marks)) / 8; }

// How often a byte begins a character in common text, roughly (letters by
// their English frequency, capitals and everything else rarer).
int ByteFrequency(unsigned char byte) {
  static constexpr char kByFrequency[] = "etaoinshrdlucmwfgypbvkjxqz";
  if (byte == ' ') return 200;
  for (std::size_t rank = 0; kByFrequency[rank] != '\0'; ++rank) {
    const int lower = 100 - static_cast<int>(rank) * 4;
    if (byte == static_cast<unsigned char>(kByFrequency[rank])) return lower;
    if (byte == static_cast<unsigned char>(kByFrequency[rank] - 'a' + 'A')) return lower / 8 + 1;
  }
  if (byte >= '0' && byte <= '9') return 5;
  return byte < 0x80 ? 3 : 2;
}

std::vector<unsigned char> DistinctFirstBytes(const std::vector<std::string>& forms, std::size_t first,
                                              std::size_t count) {
  std::vector<unsigned char> starts;
  for (std::size_t i = first; i < first + count; ++i) {
    const auto start = static_cast<unsigned char>(forms[i][0]);
    if (std::find(starts.begin(), starts.end(), start) == starts.end()) starts.push_back(start);
  }
  return starts;
}

}  // namespace

TextFinder::TextFinder(std::string_view query) : query_(query) {
  std::string_view rest = query;
  while (!rest.empty()) {
    const std::string_view before = rest;
    const char32_t c = NextCharacter(rest);
    const std::string_view bytes = before.substr(0, before.size() - rest.size());
    Unit unit{c, static_cast<std::uint32_t>(forms_.size()), 0};
    std::string encoded;
    AppendUtf8(encoded, c);
    if (encoded != bytes) {
      // Not a character: only the same byte matches it.
      unit.folded = 0x110000 + static_cast<unsigned char>(bytes[0]);
      forms_.emplace_back(bytes);
    } else {
      unit.folded = SimpleCaseFold(c);
      for (char32_t variant : CaseVariants(c)) {
        std::string form;
        AppendUtf8(form, variant);
        forms_.push_back(std::move(form));
      }
    }
    unit.count = static_cast<std::uint32_t>(forms_.size()) - unit.first;
    units_.push_back(unit);
  }
  int rarest = 0;
  for (std::size_t u = 0; u < units_.size(); ++u) {
    const std::vector<unsigned char> starts = DistinctFirstBytes(forms_, units_[u].first, units_[u].count);
    int frequency = 0;
    for (unsigned char start : starts) frequency += ByteFrequency(start);
    if (u == 0 || frequency < rarest) {
      rarest = frequency;
      anchor_ = u;
      starts_ = starts;
    }
  }
}

std::size_t TextFinder::NextCandidate(std::string_view text, std::size_t from) const {
  const char* data = text.data();
  std::size_t at = from;
  // Eight bytes at a time: a start byte is looked for in a whole word at once.
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + at, sizeof word);
    std::uint64_t marks = 0;
    for (unsigned char start : starts_) marks |= ZeroBytes(word ^ (kOnes * start));
    if (marks != 0) return at + FirstMarked(marks);
  }
  for (; at < text.size(); ++at) {
    if (std::find(starts_.begin(), starts_.end(), static_cast<unsigned char>(data[at])) != starts_.end()) return at;
  }
  return std::string_view::npos;
}

std::optional<TextRange> TextFinder::MatchAround(std::string_view text, std::size_t at) const {
  // UTF-8 forms are never prefixes nor suffixes of one another: at most one
  // form of a unit begins (or ends) at a place.
  std::size_t end = at;
  for (std::size_t u = anchor_; u < units_.size(); ++u) {
    const Unit& unit = units_[u];
    std::uint32_t i = unit.first;
    for (; i < unit.first + unit.count; ++i) {
      const std::string& form = forms_[i];
      if (text.size() - end >= form.size() && std::memcmp(text.data() + end, form.data(), form.size()) == 0) break;
    }
    if (i == unit.first + unit.count) return std::nullopt;
    end += forms_[i].size();
  }
  std::size_t begin = at;
  for (std::size_t u = anchor_; u-- > 0;) {
    const Unit& unit = units_[u];
    std::uint32_t i = unit.first;
    for (; i < unit.first + unit.count; ++i) {
      const std::string& form = forms_[i];
      if (begin >= form.size() && std::memcmp(text.data() + begin - form.size(), form.data(), form.size()) == 0) break;
    }
    if (i == unit.first + unit.count) return std::nullopt;
    begin -= forms_[i].size();
  }
  return TextRange{begin, end};
}

std::optional<TextRange> TextFinder::Find(std::string_view text, std::size_t from) const {
  if (units_.empty()) return std::nullopt;
  // A match that starts at or after `from` has its anchor there too; one
  // that starts before it is passed over.
  for (std::size_t at = NextCandidate(text, from); at != std::string_view::npos; at = NextCandidate(text, at + 1)) {
    const std::optional<TextRange> match = MatchAround(text, at);
    if (match && match->begin >= from) return match;
  }
  return std::nullopt;
}

std::vector<TextRange> TextFinder::FindAll(std::string_view text) const {
  std::vector<TextRange> found;
  for (std::optional<TextRange> match = Find(text); match; match = Find(text, match->end)) found.push_back(*match);
  return found;
}

bool TextFinder::Narrows(const TextFinder& wider) const {
  return units_.size() >= wider.units_.size() && std::equal(wider.units_.begin(), wider.units_.end(), units_.begin());
}

}  // namespace stw
