#include "find/text_find.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/utf8.h"
#include "find/case_folding.h"

namespace stw {
namespace {

// A comparison of blocks gives 0xFF in each lane that is equal.
using BlockMask = signed char __attribute__((vector_size(16)));
constexpr std::size_t kBlockBytes = sizeof(ByteBlock);
using Broadcasts = std::array<ByteBlock, TextFinder::kMaxFirstBytes>;

ByteBlock LoadBlock(const char* at) {
  ByteBlock block;
  std::memcpy(&block, at, sizeof block);
  return block;
}

// Each byte of `bytes` (at most kMaxFirstBytes) in every lane, made once a
// query; a fixed number of them keeps the scan's compares in registers.
Broadcasts Broadcast(const std::vector<unsigned char>& bytes) {
  Broadcasts blocks;
  blocks.fill(ByteBlock{} + bytes.front());
  for (std::size_t i = 0; i < bytes.size(); ++i) blocks[i] = ByteBlock{} + bytes[i];
  return blocks;
}

// Lanes of `block` that hold one of the broadcast bytes.
BlockMask LanesHolding(ByteBlock block, const Broadcasts& bytes) {
  BlockMask lanes{};
  for (const ByteBlock& byte : bytes) lanes |= block == byte;
  return lanes;
}

// The first marked lane, or kBlockBytes when none is.
static_assert(std::endian::native == std::endian::little);
std::size_t FirstLane(BlockMask lanes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  if (halves[0] != 0) return static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
  if (halves[1] != 0) return 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
  return kBlockBytes;
}

// True when `byte` is one of the broadcast bytes (each block's first lane).
bool Holds(const Broadcasts& bytes, char byte) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [byte](const ByteBlock& block) { return block[0] == static_cast<unsigned char>(byte); });
}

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
  if (units_.empty()) return;
  // A pair of first bytes is far rarer than either, so any pair beats a
  // unit alone; among pairs (or, with none, among units) the rarest wins.
  std::vector<std::vector<unsigned char>> first_bytes;
  std::vector<int> frequencies;
  for (const Unit& unit : units_) {
    first_bytes.push_back(DistinctFirstBytes(forms_, unit.first, unit.count));
    int frequency = 0;
    for (unsigned char start : first_bytes.back()) frequency += ByteFrequency(start);
    frequencies.push_back(frequency);
  }
  std::int64_t rarest = -1;
  for (std::size_t u = 0; u < units_.size(); ++u) {
    const std::size_t width = FixedWidth(units_[u]);
    const bool pair = width != 0 && u + 1 < units_.size();
    const std::int64_t rarity =
        pair ? std::int64_t{frequencies[u]} * frequencies[u + 1] : (std::int64_t{1} << 40) + frequencies[u];
    if (rarest == -1 || rarity < rarest) {
      rarest = rarity;
      anchor_ = u;
      follower_offset_ = pair ? width : 0;
    }
  }
  start_blocks_ = Broadcast(first_bytes[anchor_]);
  if (follower_offset_ != 0) follower_blocks_ = Broadcast(first_bytes[anchor_ + 1]);
}

std::size_t TextFinder::FixedWidth(const Unit& unit) const {
  const std::size_t width = forms_[unit.first].size();
  for (std::uint32_t i = unit.first + 1; i < unit.first + unit.count; ++i) {
    if (forms_[i].size() != width) return 0;
  }
  return width;
}

std::size_t TextFinder::NextCandidate(std::string_view text, std::size_t from) const {
  const char* data = text.data();
  const bool pair = follower_offset_ != 0;
  // A place whose follower would lie past the end cannot begin a match.
  const std::size_t span = pair ? follower_offset_ : 0;
  const auto candidates = [&](std::size_t at) {
    BlockMask lanes = LanesHolding(LoadBlock(data + at), start_blocks_);
    if (pair) lanes &= LanesHolding(LoadBlock(data + at + span), follower_blocks_);
    return lanes;
  };
  std::size_t at = from;
  // Four blocks a round: most rounds find nothing, and one test says so.
  constexpr std::size_t kRound = 4 * kBlockBytes;
  for (; at + span + kRound <= text.size(); at += kRound) {
    const BlockMask lanes[] = {candidates(at), candidates(at + kBlockBytes), candidates(at + 2 * kBlockBytes),
                               candidates(at + 3 * kBlockBytes)};
    if (FirstLane(lanes[0] | lanes[1] | lanes[2] | lanes[3]) == kBlockBytes) continue;
    for (std::size_t block = 0; block < 4; ++block) {
      if (const std::size_t lane = FirstLane(lanes[block]); lane != kBlockBytes) return at + block * kBlockBytes + lane;
    }
  }
  for (; at + span + kBlockBytes <= text.size(); at += kBlockBytes) {
    if (const std::size_t lane = FirstLane(candidates(at)); lane != kBlockBytes) return at + lane;
  }
  for (; at + span < text.size(); ++at) {
    if (Holds(start_blocks_, data[at]) && (!pair || Holds(follower_blocks_, data[at + span]))) return at;
  }
  return std::string_view::npos;
}

std::optional<std::size_t> TextFinder::MatchForward(std::string_view text, std::size_t at,
                                                    std::size_t first_unit) const {
  // UTF-8 forms are never prefixes nor suffixes of one another: at most one
  // form of a unit begins (or ends) at a place.
  std::size_t end = at;
  for (std::size_t u = first_unit; u < units_.size(); ++u) {
    const Unit& unit = units_[u];
    std::uint32_t i = unit.first;
    for (; i < unit.first + unit.count; ++i) {
      const std::string& form = forms_[i];
      if (text.size() - end >= form.size() && std::memcmp(text.data() + end, form.data(), form.size()) == 0) break;
    }
    if (i == unit.first + unit.count) return std::nullopt;
    end += forms_[i].size();
  }
  return end;
}

std::optional<TextRange> TextFinder::MatchAround(std::string_view text, std::size_t at) const {
  const std::optional<std::size_t> end = MatchForward(text, at, anchor_);
  if (!end) return std::nullopt;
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
  return TextRange{begin, *end};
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
