#pragma once
// Finding a typed text inside items, without regard to case in every script
// (simple case folding). Texts are UTF-8; a match is a byte range of the
// searched text, so the list can mark it where it draws the item.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

// Bytes [begin, end) of a text.
struct TextRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const TextRange&) const = default;
};

// Sixteen bytes, compared at once (SSE2 where the target has it).
using ByteBlock = unsigned char __attribute__((vector_size(16)));

class TextFinder {
 public:
  // The most distinct bytes that the UTF-8 forms of one character's case
  // variants begin with (three in Unicode's folding: "k", "K" and the
  // Kelvin sign); the scan compares a block with each.
  static constexpr std::size_t kMaxFirstBytes = 4;

  TextFinder() = default;
  // `query` is UTF-8; a byte that starts no character is looked for as it is.
  explicit TextFinder(std::string_view query);

  bool empty() const { return units_.empty(); }
  // How many characters the query has.
  std::size_t size() const { return units_.size(); }
  const std::string& query() const { return query_; }

  // The first match starting at or after byte `from`.
  std::optional<TextRange> Find(std::string_view text, std::size_t from = 0) const;
  bool Matches(std::string_view text) const { return Find(text).has_value(); }
  // Every match, one after the other, none overlapping.
  std::vector<TextRange> FindAll(std::string_view text) const;

  // Where the query's characters from the `first_unit`th on end when they
  // follow one another in `text` from byte `at`; nothing when they do not.
  std::optional<std::size_t> MatchForward(std::string_view text, std::size_t at, std::size_t first_unit) const;

  // True when every text this finder matches is also matched by `wider`:
  // typing more only ever narrows what was found.
  bool Narrows(const TextFinder& wider) const;

 private:
  // One character of the query: the UTF-8 forms of every character that
  // folds as it does, forms_[first, first + count).
  struct Unit {
    char32_t folded;
    std::uint32_t first;
    std::uint32_t count;
    bool operator==(const Unit& other) const { return folded == other.folded; }
  };

  // The byte length of every form of `unit`, or 0 when they differ.
  std::size_t FixedWidth(const Unit& unit) const;
  // The match whose anchor unit begins at `at`, or nothing.
  std::optional<TextRange> MatchAround(std::string_view text, std::size_t at) const;
  // The first byte at or after `from` that can begin the anchor unit (and
  // has a start of the unit after it where it must be), or npos.
  std::size_t NextCandidate(std::string_view text, std::size_t from) const;

  std::string query_;
  std::vector<Unit> units_;
  std::vector<std::string> forms_;
  // The unit looked for first, chosen so that few places are checked: with
  // the unit after it when every form of the anchor has one length (then
  // the pair of first bytes is looked for, `follower_offset_` bytes apart),
  // else alone. Pairs and units are ranked by how rare their first bytes
  // are in common text.
  std::size_t anchor_ = 0;
  std::size_t follower_offset_ = 0;  // 0: the anchor alone
  // The bytes each unit can begin with, each in every lane of a block; a
  // unit with fewer than kMaxFirstBytes of them repeats its first.
  std::array<ByteBlock, kMaxFirstBytes> start_blocks_{};
  std::array<ByteBlock, kMaxFirstBytes> follower_blocks_{};
};

}  // namespace stw
