/*
 * Implements the ring that holds a list: item i sits in slot head_ + i, wrapped at capacity_, so
 * either end grows without moving the other items. Both pushes first secure a free slot, and a
 * reallocation unrolls the ring so that item 0 is in slot 0 again.
 */
#include "store/clip_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace stw {

ClipList::ClipList(std::initializer_list<std::string> top_first) {
  reserve(top_first.size());
  for (const std::string& item : top_first) push_back(item);
}

ClipList::ClipList(const ClipList& other) {
  reserve(other.size());
  for (std::size_t i = 0; i < other.size(); ++i) push_back(other[i], other.id(i));
}

ClipList& ClipList::operator=(const ClipList& other) {
  // The copy is built in full before the move, so an allocation that throws leaves this list as it
  // was.
  if (this != &other) *this = ClipList(other);
  return *this;
}

void ClipList::push_front(std::string item, ItemId id) {
  MakeRoomForOne();
  // With capacity 4 and head_ 0 the new top goes to slot 3, the next to slot 2.
  head_ = (head_ == 0 ? capacity_ : head_) - 1;
  slots_[head_] = {std::move(item), id};
  ++size_;
}

void ClipList::push_back(std::string item, ItemId id) {
  MakeRoomForOne();
  slots_[Slot(size_)] = {std::move(item), id};
  ++size_;
}

void ClipList::swap_items(std::size_t a, std::size_t b) { std::swap(At(a), At(b)); }

std::optional<std::size_t> ClipList::find(ItemId id, std::size_t hint) const {
  if (hint < size_ && this->id(hint) == id) return hint;
  for (std::size_t i = 0; i < size_; ++i) {
    if (this->id(i) == id) return i;
  }
  return std::nullopt;
}

void ClipList::erase(std::size_t item) {
  std::size_t vacated = 0;
  // Of 10 items, erasing item 2 shifts items 1 and 0 and advances head_; erasing item 7 shifts
  // items 8 and 9.
  if (item < size_ / 2) {
    for (std::size_t i = item; i > 0; --i) At(i) = std::move(At(i - 1));
    vacated = head_;
    head_ = static_cast<std::uint32_t>(Slot(1));
  } else {
    for (std::size_t i = item; i + 1 < size_; ++i) At(i) = std::move(At(i + 1));
    vacated = Slot(size_ - 1);
  }
  --size_;
  // A moved-from string may still hold a buffer: give it back now.
  std::string().swap(slots_[vacated].text);
}

void ClipList::clear() { *this = ClipList(); }

void ClipList::reserve(std::size_t items) {
  if (items > capacity_) Reallocate(items);
}

bool operator==(const ClipList& a, const ClipList& b) { return std::ranges::equal(a, b); }

void ClipList::MakeRoomForOne() {
  if (size_ == capacity_) Reallocate(std::max<std::size_t>(1, 2 * std::size_t{capacity_}));
}

void ClipList::Reallocate(std::size_t capacity) {
  if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("ClipList");
  auto slots = std::make_unique<Entry[]>(capacity);
  // At still needs the old capacity_ and head_ here, so both change only after the moves.
  for (std::size_t i = 0; i < size_; ++i) slots[i] = std::move(At(i));
  slots_ = std::move(slots);
  capacity_ = static_cast<std::uint32_t>(capacity);
  head_ = 0;
}

}  // namespace stw
