#pragma once
// The items of one list, item 0 at the top, each with its identity: a ring
// over one array of slots. Adding at the top or at the bottom costs the same
// for ten items as for 100,000, the items take at most twice their own slots
// (48 bytes each: the string and its identity), and an empty list owns no
// memory at all and takes 24 bytes in its collection (a damaged file may
// announce millions of lists).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "store/item_id.h"

namespace stw {

class ClipList {
 public:
  // Top-first traversal.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    const_iterator() = default;
    reference operator*() const { return (*list_)[index_]; }
    pointer operator->() const { return &(*list_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    friend class ClipList;
    const_iterator(const ClipList* list, std::size_t index) : list_(list), index_(index) {}

    const ClipList* list_ = nullptr;
    std::size_t index_ = 0;
  };

  ClipList() = default;
  ClipList(std::initializer_list<std::string> top_first);

  ClipList(const ClipList& other);
  ClipList& operator=(const ClipList& other);
  ClipList(ClipList&&) noexcept = default;
  ClipList& operator=(ClipList&&) noexcept = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Item `item` from the top; the caller checks the index.
  const std::string& operator[](std::size_t item) const { return slots_[Slot(item)].text; }
  std::string& operator[](std::size_t item) { return slots_[Slot(item)].text; }
  ItemId id(std::size_t item) const { return slots_[Slot(item)].id; }
  void set_id(std::size_t item, ItemId id) { slots_[Slot(item)].id = id; }
  // The position of the item with that identity, looked for first at
  // `hint` (where it was when a record was written), then everywhere.
  std::optional<std::size_t> find(ItemId id, std::size_t hint) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  void push_front(std::string item, ItemId id = {});
  void push_back(std::string item, ItemId id = {});
  // Exchanges two items (the caller checks the indexes).
  void swap_items(std::size_t a, std::size_t b);
  // Removes item `item` (the caller checks the index), moving the shorter
  // side of the list.
  void erase(std::size_t item);
  // Empties the list and gives back all its memory.
  void clear();
  // Room for `items` in all, so that filling it allocates once.
  void reserve(std::size_t items);

  friend bool operator==(const ClipList& a, const ClipList& b);

 private:
  std::size_t Slot(std::size_t item) const {
    const std::size_t slot = head_ + item;
    return slot < capacity_ ? slot : slot - capacity_;
  }
  void Reallocate(std::size_t capacity);
  void MakeRoomForOne();

  // 32-bit positions keep an empty list small; a list never holds more
  // items than an int counts.
  struct Entry {
    std::string text;
    ItemId id;
  };
  Entry& At(std::size_t item) { return slots_[Slot(item)]; }

  std::unique_ptr<Entry[]> slots_;
  std::uint32_t capacity_ = 0;
  std::uint32_t head_ = 0;
  std::uint32_t size_ = 0;
};

}  // namespace stw
