#pragma once
// A sequence of item heights that knows where each item starts: the offset
// of item i, the item at an offset, an insertion at either end, a removal
// and a changed height each cost O(log n) (amortised), so a list of 100,000
// items takes a new item on top as cheaply as a list of 10.
//
// Items live in the slots of two Fenwick trees (sums of heights, counts of
// items), with free slots at both ends for insertions. A removed item
// leaves an empty slot; when empty slots pass half the items, or an end has
// no room left, the slots are laid out afresh in O(n). Each slot also keeps
// one byte for its owner. About 13 bytes a slot, and
// about 1.6 slots an item.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stw {

class HeightSums {
 public:
  int Count() const { return count_; }
  int Total() const { return total_; }

  // `count` items, each `height` high with byte `tag`.
  void Assign(int count, int height, std::uint8_t tag);
  // `count` items before item `first` (first == Count() appends). Cheap at
  // either end; elsewhere the slots are laid out afresh.
  void Insert(int first, int count, int height, std::uint8_t tag);
  void Remove(int index);
  void Swap(int a, int b);

  int Height(int index) const { return heights_[Slot(index)]; }
  void SetHeight(int index, int height);
  std::uint8_t Tag(int index) const { return tags_[Slot(index)]; }
  void SetTag(int index, std::uint8_t tag) { tags_[Slot(index)] = tag; }
  // Every item's tag `from` becomes `to`.
  void ReplaceTags(std::uint8_t from, std::uint8_t to);

  // Sum of the heights of the items before `index`; Top(Count()) == Total().
  int Top(int index) const;
  // The item containing offset y (top <= y < bottom), or -1.
  int ItemAt(int y) const;
  // The first item whose bottom is at or below y, or Count().
  int FirstEndingAtOrBelow(int y) const;

  // Bytes held, for tests of the cost per item.
  std::size_t BytesHeld() const;

 private:
  // The slot of item `index`.
  std::size_t Slot(int index) const;
  // Items in slots before `slot`.
  int ItemsBefore(std::size_t slot) const;
  // The number of leading slots whose tree sum stays at or below `limit`.
  static std::size_t SlotsUpTo(const std::vector<int>& tree, std::size_t top_bit, long long limit, bool inclusive);
  static void Add(std::vector<int>& tree, std::size_t slot, int delta);
  // Sum over the first `slots` slots of a tree.
  static int Prefix(const std::vector<int>& tree, std::size_t slots);
  // Lays the items out in fresh slots, with `count` new ones before item
  // `first` (none when count is 0).
  void Relayout(int first, int count, int height, std::uint8_t tag);
  void Fill(std::size_t slot, int height, std::uint8_t tag);
  std::size_t EmptySlots() const { return back_ - front_ - static_cast<std::size_t>(count_); }

  std::vector<int> heights_;          // per slot; 0 in an empty slot
  std::vector<std::uint8_t> tags_;    // per slot
  std::vector<bool> occupied_;        // per slot
  std::vector<int> height_tree_;      // Fenwick sums of heights, 1-based
  std::vector<int> count_tree_;       // Fenwick sums of occupied slots, 1-based
  std::size_t top_bit_ = 0;           // highest power of two <= slot count
  std::size_t front_ = 0;             // slots before it are free
  std::size_t back_ = 0;              // slots from it on are free
  int count_ = 0;
  int total_ = 0;
};

}  // namespace stw
