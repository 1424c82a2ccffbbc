/*
 * Checks the arithmetic that finds sort keys between two others, where a key is three 64-bit words
 * and the first weighs most. KeysBetween gives evenly spaced keys, highest first, or none at all
 * when the gap cannot hold as many as asked. The bounds tests cover the room left beside a key and
 * the stop at either end of the range.
 */
#include "share/sort_key_space.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace stw {
namespace {

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

TEST(SortKeySpace, KeysBetweenLieStrictlyBetweenAndSpreadEvenly) {
  struct Case {
    const char* what;
    SortKey above;
    SortKey below;
    std::size_t count;
    std::vector<SortKey> keys;
  };
  // The step is the gap over count + 1, rounded down: 10 - 4 = 6 shared by 3 gives 2, hence 8 and
  // 6. A gap of 2 asked for two keys gives step 0, so nothing.
  const std::vector<Case> table = {
      {"within the lowest word", {5, 0, 10}, {5, 0, 4}, 2, {{5, 0, 8}, {5, 0, 6}}},
      {"across a carry into the middle word", {5, 1, 0}, {5, 0, kMost - 1}, 1, {{5, 0, kMost}}},
      {"across every word", {6, 0, 0}, {4, kMost, kMost}, 1, {{5, 0x7FFFFFFFFFFFFFFF, kMost}}},
      {"half of a whole rank", {7, 0, 0}, {5, 0, 0}, 1, {{6, 0, 0}}},
      {"a third of the top of the space",
       {kMost, kMost, kMost},
       {0, 0, 0},
       2,
       {{0xAAAAAAAAAAAAAAAA, 0xAAAAAAAAAAAAAAAA, 0xAAAAAAAAAAAAAAAA},
        {0x5555555555555555, 0x5555555555555555, 0x5555555555555555}}},
      {"no room between neighbours", {5, 0, 1}, {5, 0, 0}, 1, {}},
      {"room for one but not two", {5, 0, 2}, {5, 0, 0}, 2, {}},
      {"equal keys", {5, 3, 3}, {5, 3, 3}, 1, {}},
      {"the wrong way round", {5, 0, 0}, {9, 0, 0}, 1, {}},
  };
  for (const Case& c : table) {
    const std::vector<SortKey> keys = KeysBetween(c.above, c.below, c.count);
    EXPECT_EQ(keys, c.keys) << c.what;
    for (const SortKey& key : keys) {
      EXPECT_GT(c.above, key) << c.what;
      EXPECT_GT(key, c.below) << c.what;
    }
  }
}

TEST(SortKeySpace, RepeatedSplittingOfOneGapLastsLong) {
  SortKey above{101, 0, 0};
  const SortKey below{100, 0, 0};
  int splits = 0;
  // The gap starts at 2^128 and is 1 after 128 halvings; the empty result then is what ends the
  // loop.
  while (true) {
    const std::vector<SortKey> keys = KeysBetween(above, below, 1);
    if (keys.empty()) break;
    above = keys[0];
    ++splits;
  }
  // One rank's room halves 128 times before it is gone.
  EXPECT_EQ(splits, 128);
}

TEST(SortKeySpace, BoundsLeaveAWholeRankOfRoom) {
  EXPECT_EQ(KeyAbove({5, 7, 7}), (SortKey{7, 0, 0}));
  EXPECT_EQ(KeyBelow({5, 7, 7}), (SortKey{3, 0, 0}));
  // Two ranks further would overflow, so the key stops at the top instead of wrapping round.
  EXPECT_EQ(KeyAbove({kMost - 1, 0, 0}), (SortKey{kMost, kMost, kMost}));
  EXPECT_EQ(KeyBelow({1, 0, 0}), SortKey{});
  EXPECT_EQ(PlacedKey(9, {3, 4}), (SortKey{9, 3, 4}));
}

}  // namespace
}  // namespace stw
