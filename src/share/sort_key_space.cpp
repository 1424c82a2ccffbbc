/*
 * Spreads new sort keys evenly through the gap between two bounds, by long arithmetic on three
 * 64-bit words. KeysBetween divides the bounds' difference into equal steps and adds them up from
 * the lower one. Nothing here keeps state between calls.
 */
#include "share/sort_key_space.h"

#include <array>
#include <limits>

namespace stw {
namespace {

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

// Most significant word first.
using Wide = std::array<std::uint64_t, 3>;

Wide ToWide(const SortKey& key) { return {key.rank, key.high, key.low}; }
SortKey ToKey(const Wide& wide) { return {wide[0], wide[1], wide[2]}; }

Wide Add(const Wide& a, const Wide& b) {
  Wide sum{};
  std::uint64_t carry = 0;
  for (int i = 2; i >= 0; --i) {
    const std::uint64_t part = a[i] + b[i];
    const std::uint64_t total = part + carry;
    // Either addition may wrap, but not both, so the carry stays 0 or 1.
    carry = (part < a[i] || total < part) ? 1 : 0;
    sum[i] = total;
  }
  return sum;
}

// a - b, for a >= b.
Wide Subtract(const Wide& a, const Wide& b) {
  Wide difference{};
  std::uint64_t borrow = 0;
  for (int i = 2; i >= 0; --i) {
    const std::uint64_t part = a[i] - b[i];
    const std::uint64_t total = part - borrow;
    borrow = (a[i] < b[i] || part < borrow) ? 1 : 0;
    difference[i] = total;
  }
  return difference;
}

// In 32-bit pieces, so that no wider type than 64 bits is needed (the
// 32-bit build has none).
Wide Divide(const Wide& value, std::uint32_t divisor) {
  Wide quotient{};
  std::uint64_t remainder = 0;
  for (int i = 0; i < 3; ++i) {
    for (int half = 1; half >= 0; --half) {
      // The remainder is below the 32-bit divisor, so the shift loses no bits and the partial
      // quotient fits its half.
      const std::uint64_t piece = (remainder << 32) | ((value[i] >> (32 * half)) & 0xFFFFFFFF);
      quotient[i] |= (piece / divisor) << (32 * half);
      remainder = piece % divisor;
    }
  }
  return quotient;
}

}  // namespace

SortKey PlacedKey(std::uint64_t rank, ItemId item) { return {rank, item.machine, item.counter}; }

std::vector<SortKey> KeysBetween(const SortKey& above, const SortKey& below, std::size_t count) {
  std::vector<SortKey> keys;
  if (!(above > below) || count == 0 || count >= 0xFFFFFFFF) return keys;
  // A gap of 10 for 3 keys gives step 10 / 4 = 2: keys at 6, 4 and 2 over `below`. Rounding down
  // keeps the highest short of `above`.
  const Wide step = Divide(Subtract(ToWide(above), ToWide(below)), static_cast<std::uint32_t>(count + 1));
  if (step == Wide{}) return keys;
  Wide key = ToWide(below);
  for (std::size_t i = 0; i < count; ++i) {
    key = Add(key, step);
    keys.insert(keys.begin(), ToKey(key));
  }
  return keys;
}

SortKey KeyAbove(const SortKey& key) {
  // From rank 5 this gives {7, 0, 0}, leaving all of rank 6 between; near the maximum it saturates
  // instead of wrapping.
  return key.rank > kMost - 2 ? SortKey{kMost, kMost, kMost} : SortKey{key.rank + 2, 0, 0};
}

SortKey KeyBelow(const SortKey& key) { return key.rank < 2 ? SortKey{} : SortKey{key.rank - 2, 0, 0}; }

}  // namespace stw
