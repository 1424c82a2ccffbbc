/*
 * Checks HeightSums, a sequence of items with a height and a tag, against a second sequence kept
 * so simply that its answers can be read off the code. Apply makes the same change to both, and
 * ExpectSame then compares counts, heights, tags, tops and offset lookups. Short scripted
 * sequences aim at edge cases, seeded random runs mix the operations, and a last test bounds the
 * memory held per item. A new operation needs its own branch in Apply, with the same rule for bad
 * indexes on both sides.
 */
#include "controls/height_sums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace stw {
namespace {

// The same sequence kept the plain way: a vector, sums by walking it.
struct NaiveItem {
  int height;
  std::uint8_t tag;
};

class NaiveHeights {
 public:
  std::vector<NaiveItem> items;

  // Sums the heights before `index`, which may equal the item count: heights 10, 20, 5 have tops
  // 0, 10, 30 and a total of 35.
  int Top(int index) const {
    int top = 0;
    for (int i = 0; i < index; ++i) top += items[static_cast<std::size_t>(i)].height;
    return top;
  }
  int Total() const { return Top(static_cast<int>(items.size())); }
  // An item holds the offsets from its top up to but not including its bottom. With heights 10, 0,
  // 10 offset 10 belongs to item 2, because item 1 has an empty range; negative offsets and those
  // from the total on give -1.
  int ItemAt(int y) const {
    for (int i = 0, top = 0; i < static_cast<int>(items.size()); ++i) {
      const int bottom = top + items[static_cast<std::size_t>(i)].height;
      if (top <= y && y < bottom) return i;
      top = bottom;
    }
    return -1;
  }
  // A bottom edge exactly at `y` counts. Heights 10 and 20 give item 0 for y = 10, item 1 for y =
  // 11, and the count, 2, for y = 31.
  int FirstEndingAtOrBelow(int y) const {
    for (int i = 0, top = 0; i < static_cast<int>(items.size()); ++i) {
      top += items[static_cast<std::size_t>(i)].height;
      if (top >= y) return i;
    }
    return static_cast<int>(items.size());
  }
};

// One step applied to both.
struct Op {
  // `a` is the index, or the new count for kAssign; `b` is the number inserted, the other index of
  // a swap, or for kReplaceTags the tag looked for, which `tag` then replaces.
  enum Kind { kAssign, kInsert, kRemove, kSwap, kSetHeight, kSetTag, kReplaceTags } kind;
  int a = 0;
  int b = 0;
  int height = 0;
  std::uint8_t tag = 0;
};

// kInsert, kRemove and kSwap may carry bad indexes: the plain side skips them, which demands that
// HeightSums ignore them too. kSetHeight and kSetTag index the vector unchecked, so their `a` must
// name an existing item.
void Apply(const Op& op, HeightSums& sums, NaiveHeights& naive) {
  auto& items = naive.items;
  const int count = static_cast<int>(items.size());
  switch (op.kind) {
    case Op::kAssign:
      sums.Assign(op.a, op.height, op.tag);
      items.assign(static_cast<std::size_t>(std::max(op.a, 0)), NaiveItem{op.height, op.tag});
      break;
    case Op::kInsert:
      sums.Insert(op.a, op.b, op.height, op.tag);
      if (op.a >= 0 && op.a <= count && op.b > 0) {
        items.insert(items.begin() + op.a, static_cast<std::size_t>(op.b), NaiveItem{op.height, op.tag});
      }
      break;
    case Op::kRemove:
      sums.Remove(op.a);
      if (op.a >= 0 && op.a < count) items.erase(items.begin() + op.a);
      break;
    case Op::kSwap:
      sums.Swap(op.a, op.b);
      if (op.a >= 0 && op.b >= 0 && op.a < count && op.b < count) {
        std::swap(items[static_cast<std::size_t>(op.a)], items[static_cast<std::size_t>(op.b)]);
      }
      break;
    case Op::kSetHeight:
      sums.SetHeight(op.a, op.height);
      items[static_cast<std::size_t>(op.a)].height = op.height;
      break;
    case Op::kSetTag:
      sums.SetTag(op.a, op.tag);
      items[static_cast<std::size_t>(op.a)].tag = op.tag;
      break;
    case Op::kReplaceTags:
      sums.ReplaceTags(static_cast<std::uint8_t>(op.b), op.tag);
      for (NaiveItem& item : items) {
        if (item.tag == op.b) item.tag = op.tag;
      }
      break;
  }
}

// Every answer of the structure against the plain walk: each item's height,
// tag and top, and the item at (and first ending at) every offset.
void ExpectSame(const HeightSums& sums, const NaiveHeights& naive, const std::string& where) {
  // The ASSERT macros return from this function only, so after a mismatch the calling loop still
  // runs its later steps. Comparing the counts first keeps the loops below inside both sequences.
  const int count = static_cast<int>(naive.items.size());
  ASSERT_EQ(sums.Count(), count) << where;
  ASSERT_EQ(sums.Total(), naive.Total()) << where;
  for (int i = 0; i <= count; ++i) ASSERT_EQ(sums.Top(i), naive.Top(i)) << where << ", top of " << i;
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(sums.Height(i), naive.items[static_cast<std::size_t>(i)].height) << where << ", item " << i;
    ASSERT_EQ(sums.Tag(i), naive.items[static_cast<std::size_t>(i)].tag) << where << ", item " << i;
  }
  // Offsets at, just before and just after every item's top, and past the end.
  std::vector<int> offsets = {-2, -1, naive.Total() + 1, naive.Total() + 2};
  for (int i = 0; i <= count; ++i) {
    for (int y : {naive.Top(i) - 1, naive.Top(i), naive.Top(i) + 1}) offsets.push_back(y);
  }
  for (int y : offsets) {
    ASSERT_EQ(sums.ItemAt(y), naive.ItemAt(y)) << where << ", at " << y;
    ASSERT_EQ(sums.FirstEndingAtOrBelow(y), naive.FirstEndingAtOrBelow(y)) << where << ", ending at " << y;
  }
}

TEST(HeightSumsTest, EachStepAnswersAsAPlainWalkDoes) {
  struct Case {
    const char* name;
    std::vector<Op> ops;
  };
  // Ops are written as kind, a, b, height, tag. In the case of the removes, eight items of 4 with
  // the third set to 9 lose the first, then index 6, by then the last of seven, then index 3
  // inside; 9 and -1 remove nothing, and 4, 9, 4, 4, 4 remain.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"assigned", {{Op::kAssign, 5, 0, 3, 1}}},
      {"assigned none", {{Op::kAssign, 0, 0, 3, 1}, {Op::kInsert, 0, 1, 4, 0}}},
      {"top inserts past the room",
       {{Op::kInsert, 0, 1, 2, 0}, {Op::kInsert, 0, 10, 3, 0}, {Op::kInsert, 0, 30, 1, 2}, {Op::kInsert, 0, 1, 9, 1}}},
      {"appends past the room", {{Op::kInsert, 0, 20, 2, 0}, {Op::kInsert, 20, 25, 3, 1}, {Op::kInsert, 45, 1, 7, 0}}},
      {"insert in the middle", {{Op::kAssign, 6, 0, 2, 0}, {Op::kInsert, 3, 2, 5, 1}, {Op::kInsert, 1, 1, 0, 2}}},
      {"bad inserts change nothing",
       {{Op::kAssign, 3, 0, 2, 0}, {Op::kInsert, -1, 1, 5, 0}, {Op::kInsert, 4, 1, 5, 0}, {Op::kInsert, 0, 0, 5, 0}}},
      {"removes at the top, the end and inside",
       {{Op::kAssign, 8, 0, 4, 0},
        {Op::kSetHeight, 2, 0, 9, 0},
        {Op::kRemove, 0},
        {Op::kRemove, 6},
        {Op::kRemove, 3},
        {Op::kRemove, 9},
        {Op::kRemove, -1}}},
      {"a hole inside, then a top insert",
       {{Op::kAssign, 5, 0, 4, 0}, {Op::kRemove, 2}, {Op::kInsert, 0, 2, 6, 1}, {Op::kSetHeight, 4, 0, 11, 0}}},
      {"everything removed, then refilled",
       {{Op::kAssign, 3, 0, 4, 0},
        {Op::kRemove, 1},
        {Op::kRemove, 0},
        {Op::kRemove, 0},
        {Op::kInsert, 0, 2, 5, 1},
        {Op::kInsert, 2, 1, 6, 2}}},
      {"zero heights hold no offset",
       {{Op::kAssign, 4, 0, 0, 0}, {Op::kSetHeight, 0, 0, 10, 0}, {Op::kSetHeight, 2, 0, 10, 0}, {Op::kRemove, 3}}},
      {"swaps carry height and tag",
       {{Op::kAssign, 4, 0, 5, 0},
        {Op::kSetHeight, 0, 0, 12, 0},
        {Op::kSetTag, 0, 0, 0, 2},
        {Op::kSwap, 0, 3},
        {Op::kSwap, 1, 1},
        {Op::kSwap, 4, 0},
        {Op::kRemove, 1},
        {Op::kSwap, 0, 2}}},
      {"tags replaced, others kept",
       {{Op::kAssign, 3, 0, 5, 1}, {Op::kSetTag, 1, 0, 0, 2}, {Op::kRemove, 0}, {Op::kReplaceTags, 0, 1, 5, 0}}},
  };
  for (const Case& c : cases) {
    HeightSums sums;
    NaiveHeights naive;
    for (std::size_t step = 0; step < c.ops.size(); ++step) {
      Apply(c.ops[step], sums, naive);
      ExpectSame(sums, naive, std::string(c.name) + ", step " + std::to_string(step));
    }
    ExpectSame(sums, naive, c.name);
  }
}

// Long mixed runs, weighted as a clip list is used: mostly new items on top,
// some measured heights, removals anywhere, moves, now and then a drop at
// the end, a resize or a refill.
TEST(HeightSumsTest, LongMixedRunsAnswerAsAPlainWalkDoes) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 random(seed);
    // `n` is a divisor and must be above 0, hence the checks of `count` below and the `count + 1`.
    // The standard fixes the numbers mt19937 yields for a seed, so a failing run can be repeated.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    HeightSums sums;
    NaiveHeights naive;
    for (int step = 0; step < 1500; ++step) {
      const int count = sums.Count();
      const int roll = below(100);
      // Stays in force for rolls from 71 up. A branch that needs items is passed over on an empty
      // list and the roll falls to the next one that fits: 20 then becomes kReplaceTags, and 5 an
      // insert at index 0.
      Op op{Op::kInsert, 0, 1 + below(3), below(30), static_cast<std::uint8_t>(below(3))};
      if (roll < 8 && count > 0) {
        op = Op{Op::kInsert, count, 1 + below(4), below(30), 0};
      } else if (roll < 12) {
        op = Op{Op::kInsert, below(count + 1), 1 + below(3), below(30), 1};
      } else if (roll < 40 && count > 0) {
        op = Op{Op::kRemove, below(count)};
      } else if (roll < 55 && count > 0) {
        op = Op{Op::kSetHeight, below(count), 0, below(40), 0};
      } else if (roll < 62 && count > 1) {
        op = Op{Op::kSwap, below(count), below(count)};
      } else if (roll < 68 && count > 0) {
        op = Op{Op::kSetTag, below(count), 0, 0, static_cast<std::uint8_t>(below(3))};
      } else if (roll < 70) {
        op = Op{Op::kReplaceTags, 0, 1, 0, 0};
      } else if (roll < 71) {
        op = Op{Op::kAssign, below(40), 0, below(20), 0};
      }
      Apply(op, sums, naive);
      // A full comparison walks the plain list for many offsets, so it runs on every 25th step and
      // on a roll of 0; the other steps compare one top in the middle.
      if (step % 25 == 0 || roll < 1) {
        ExpectSame(sums, naive, "seed " + std::to_string(seed) + ", step " + std::to_string(step));
      } else {
        ASSERT_EQ(sums.Top(sums.Count() / 2), naive.Top(sums.Count() / 2)) << seed << "/" << step;
      }
    }
    ExpectSame(sums, naive, "seed " + std::to_string(seed) + ", end");
  }
}

TEST(HeightSumsTest, ItemsCostAFewBytesEachHoweverTheyArrive) {
  struct Case {
    const char* name;
    void (*fill)(HeightSums&, int);
  };
  const Case cases[] = {
      {"opened", [](HeightSums& sums, int n) { sums.Assign(n, 20, 0); }},
      {"captured on top", [](HeightSums& sums, int n) {
         for (int i = 0; i < n; ++i) sums.Insert(0, 1, 20, 0);
       }},
      {"dropped at the end", [](HeightSums& sums, int n) {
         for (int i = 0; i < n; ++i) sums.Insert(sums.Count(), 1, 20, 0);
       }},
      {"half removed again", [](HeightSums& sums, int n) {
         sums.Assign(2 * n, 20, 0);
         // The items left close up after each removal, so this takes out the original items 0, 2,
         // 4 and so on, and the n that stay are spread through the whole list.
         for (int i = 0; i < n; ++i) sums.Remove(i);
       }},
  };
  constexpr int kItems = 30000;
  for (const Case& c : cases) {
    HeightSums sums;
    c.fill(sums, kItems);
    ASSERT_EQ(sums.Count(), kItems) << c.name;
    EXPECT_EQ(sums.Total(), 20 * kItems) << c.name;
    EXPECT_EQ(sums.ItemAt(20 * 777 + 3), 777) << c.name;
    EXPECT_EQ(sums.Top(kItems - 1), 20 * (kItems - 1)) << c.name;
    // 13 bytes a slot, at most about 2.6 slots an item even before a relayout.
    EXPECT_LE(sums.BytesHeld(), static_cast<std::size_t>(kItems) * 36) << c.name;
  }
}

}  // namespace
}  // namespace stw
