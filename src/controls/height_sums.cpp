#include "controls/height_sums.h"

#include <algorithm>
#include <utility>

namespace stw {
namespace {

// Free slots left at each end by a fresh layout of n items: most at the
// top, where captures arrive; some at the end, where drops arrive.
std::size_t FrontRoom(std::size_t n) { return n / 2 + 16; }
std::size_t BackRoom(std::size_t n) { return n / 8 + 16; }

std::size_t LowBit(std::size_t i) { return i & (~i + 1); }

}  // namespace

void HeightSums::Add(std::vector<int>& tree, std::size_t slot, int delta) {
  for (std::size_t i = slot + 1; i < tree.size(); i += LowBit(i)) tree[i] += delta;
}

int HeightSums::Prefix(const std::vector<int>& tree, std::size_t slots) {
  int sum = 0;
  for (std::size_t i = slots; i > 0; i -= LowBit(i)) sum += tree[i];
  return sum;
}

std::size_t HeightSums::SlotsUpTo(const std::vector<int>& tree, std::size_t top_bit, long long limit,
                                  bool inclusive) {
  // Every slot adds a sum >= 0, so the sums of leading slots only grow and
  // one walk down the tree finds the longest run that stays within limit.
  std::size_t pos = 0;
  for (std::size_t step = top_bit; step > 0; step >>= 1) {
    const std::size_t next = pos + step;
    if (next >= tree.size()) continue;
    if (inclusive ? tree[next] <= limit : tree[next] < limit) {
      pos = next;
      limit -= tree[next];
    }
  }
  return pos;
}

void HeightSums::Assign(int count, int height, std::uint8_t tag) {
  front_ = back_ = 0;
  count_ = 0;
  Relayout(0, std::max(count, 0), height, tag);
}

void HeightSums::Fill(std::size_t slot, int height, std::uint8_t tag) {
  heights_[slot] = height;
  tags_[slot] = tag;
  occupied_[slot] = true;
  Add(height_tree_, slot, height);
  Add(count_tree_, slot, 1);
  ++count_;
  total_ += height;
}

void HeightSums::Insert(int first, int count, int height, std::uint8_t tag) {
  if (first < 0 || first > count_ || count <= 0) return;
  const auto added = static_cast<std::size_t>(count);
  if (first == 0 && front_ >= added) {
    front_ -= added;
    for (std::size_t slot = front_; slot < front_ + added; ++slot) Fill(slot, height, tag);
  } else if (first == count_ && heights_.size() - back_ >= added) {
    for (std::size_t slot = back_; slot < back_ + added; ++slot) Fill(slot, height, tag);
    back_ += added;
  } else {
    Relayout(first, count, height, tag);
  }
}

void HeightSums::Remove(int index) {
  if (index < 0 || index >= count_) return;
  const std::size_t slot = Slot(index);
  Add(height_tree_, slot, -heights_[slot]);
  Add(count_tree_, slot, -1);
  total_ -= heights_[slot];
  heights_[slot] = 0;
  occupied_[slot] = false;
  --count_;
  // Empty slots at an end become room there; each is passed over once.
  while (front_ < back_ && !occupied_[front_]) ++front_;
  while (back_ > front_ && !occupied_[back_ - 1]) --back_;
  if (EmptySlots() > static_cast<std::size_t>(count_) / 2 + 16) Relayout(0, 0, 0, 0);
}

void HeightSums::Swap(int a, int b) {
  if (a < 0 || b < 0 || a >= count_ || b >= count_ || a == b) return;
  const std::size_t slot_a = Slot(a);
  const std::size_t slot_b = Slot(b);
  const int delta = heights_[slot_b] - heights_[slot_a];
  Add(height_tree_, slot_a, delta);
  Add(height_tree_, slot_b, -delta);
  std::swap(heights_[slot_a], heights_[slot_b]);
  std::swap(tags_[slot_a], tags_[slot_b]);
}

void HeightSums::SetHeight(int index, int height) {
  const std::size_t slot = Slot(index);
  const int delta = height - heights_[slot];
  if (delta == 0) return;
  Add(height_tree_, slot, delta);
  heights_[slot] = height;
  total_ += delta;
}

void HeightSums::ReplaceTags(std::uint8_t from, std::uint8_t to) {
  for (std::size_t slot = front_; slot < back_; ++slot) {
    if (tags_[slot] == from) tags_[slot] = to;
  }
}

std::size_t HeightSums::Slot(int index) const {
  const auto wanted = static_cast<std::size_t>(index);
  if (EmptySlots() == 0) return front_ + wanted;
  return SlotsUpTo(count_tree_, top_bit_, index, true);
}

int HeightSums::ItemsBefore(std::size_t slot) const {
  if (EmptySlots() == 0) return static_cast<int>(std::clamp(slot, front_, back_) - front_);
  return Prefix(count_tree_, slot);
}

int HeightSums::Top(int index) const {
  if (index >= count_) return total_;
  if (index <= 0) return 0;
  return Prefix(height_tree_, Slot(index));
}

int HeightSums::ItemAt(int y) const {
  if (y < 0 || y >= total_) return -1;
  // The first slot whose sum passes y holds a positive height: an item.
  return ItemsBefore(SlotsUpTo(height_tree_, top_bit_, y, true));
}

int HeightSums::FirstEndingAtOrBelow(int y) const {
  // The first slot whose sum reaches y; the first item from there on.
  return ItemsBefore(SlotsUpTo(height_tree_, top_bit_, y, false));
}

void HeightSums::Relayout(int first, int count, int height, std::uint8_t tag) {
  const auto n = static_cast<std::size_t>(count_ + count);
  const std::size_t slots = FrontRoom(n) + n + BackRoom(n);
  std::vector<int> heights(slots, 0);
  std::vector<std::uint8_t> tags(slots, 0);
  std::vector<bool> occupied(slots, false);
  std::size_t next = FrontRoom(n);
  const std::size_t new_front = next;
  int index = 0;
  auto place_new = [&] {
    for (int k = 0; k < count; ++k, ++next) {
      heights[next] = height;
      tags[next] = tag;
      occupied[next] = true;
    }
  };
  for (std::size_t slot = front_; slot < back_; ++slot) {
    if (!occupied_[slot]) continue;
    if (index++ == first) place_new();
    heights[next] = heights_[slot];
    tags[next] = tags_[slot];
    occupied[next] = true;
    ++next;
  }
  if (index <= first) place_new();

  heights_ = std::move(heights);
  tags_ = std::move(tags);
  occupied_ = std::move(occupied);
  front_ = new_front;
  back_ = next;
  count_ = static_cast<int>(n);
  // Both trees built in one pass: each node hands its sum to its parent.
  // Fresh vectors, so that a shorter layout also holds less.
  std::vector<int> height_tree(slots + 1, 0);
  std::vector<int> count_tree(slots + 1, 0);
  total_ = 0;
  for (std::size_t i = 1; i <= slots; ++i) {
    height_tree[i] += heights_[i - 1];
    count_tree[i] += occupied_[i - 1] ? 1 : 0;
    total_ += heights_[i - 1];
    if (const std::size_t parent = i + LowBit(i); parent <= slots) {
      height_tree[parent] += height_tree[i];
      count_tree[parent] += count_tree[i];
    }
  }
  height_tree_ = std::move(height_tree);
  count_tree_ = std::move(count_tree);
  top_bit_ = 1;
  while (top_bit_ * 2 <= slots) top_bit_ *= 2;
}

std::size_t HeightSums::BytesHeld() const {
  return heights_.capacity() * sizeof(int) + tags_.capacity() + occupied_.capacity() / 8 +
         (height_tree_.capacity() + count_tree_.capacity()) * sizeof(int);
}

}  // namespace stw
