// The list against std::deque as the model: the same operations at the top,
// the bottom and in between, across the ring's wrap-around and growth.

#include "store/clip_list.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace stw {
namespace {

std::vector<std::string> TopFirst(const ClipList& list) { return {list.begin(), list.end()}; }

TEST(ClipListTest, FollowsADequeThroughMixedChanges) {
  ClipList list;
  std::deque<std::string> model;
  unsigned seed = 7;
  for (int step = 0; step < 3000; ++step) {
    // The fixed seed makes the run repeatable. Unsigned overflow wraps, and the choice is taken
    // from the upper bits because the low bits of such a generator repeat after a few steps.
    seed = seed * 1103515245 + 12345;
    const unsigned choice = seed >> 16;
    const std::string item = "item " + std::to_string(step) + std::string(step % 40, 'x');
    // Of the seven remainders three push at the top, two at the bottom and two erase, so the list
    // grows on balance between the clears.
    if (choice % 7 < 3) {
      list.push_front(item);
      model.push_front(item);
    } else if (choice % 7 < 5) {
      list.push_back(item);
      model.push_back(item);
    } else if (!model.empty()) {
      const std::size_t at = choice % model.size();
      list.erase(at);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (step % 1000 == 999) {
      list.clear();
      model.clear();
    }
    ASSERT_EQ(TopFirst(list), std::vector<std::string>(model.begin(), model.end())) << "step " << step;
    ASSERT_EQ(list.size(), model.size());
    if (!model.empty()) {
      ASSERT_EQ(list[model.size() - 1], model.back());
    }
  }
}

TEST(ClipListTest, ErasesFromEitherSideAcrossTheWrap) {
  // Positions 0 and 1 lie before the wrap and 2 to 4 after it, so the loop erases from both parts
  // of the ring.
  for (std::size_t at = 0; at < 5; ++at) {
    ClipList list;
    list.reserve(5);
    for (const char* item : {"c", "d", "e"}) list.push_back(item);
    list.push_front("b");
    list.push_front("a");  // now in the last slots of the ring
    list.erase(at);
    std::vector<std::string> expected{"a", "b", "c", "d", "e"};
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_EQ(TopFirst(list), expected) << "erased " << at;
  }
}

TEST(ClipListTest, CopiesAreEqualAndIndependent) {
  ClipList list{"a", "b"};
  list.push_front("top");
  ClipList copy = list;
  EXPECT_EQ(copy, list);
  // Writing through the copy must leave the source alone, so the two may not share an item.
  copy[1] = "changed";
  EXPECT_EQ(TopFirst(list), (std::vector<std::string>{"top", "a", "b"}));
  EXPECT_FALSE(copy == list);
  list = copy;
  EXPECT_EQ(TopFirst(list), (std::vector<std::string>{"top", "changed", "b"}));
  // A shared beginning is not enough for equality; the sizes must match too.
  EXPECT_FALSE((list == ClipList{"top", "changed"}));
  EXPECT_TRUE(ClipList{}.empty());
}

}  // namespace
}  // namespace stw
