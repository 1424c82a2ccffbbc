/*
 * Encodes and decodes fields that carry no tag or type, so a reader must ask for them in the order
 * they were written. The encoder appends to a string its caller owns. The decoder consumes its
 * view from the front, and once a read fails, later ones give zero or empty text, so a caller can
 * read a whole record and test ok() once.
 */
#pragma once
// Little-endian fields of the journal's records and of the shared
// collection's index file: numbers, identities, sort keys and strings of a
// u32 length and their bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/change_recorder.h"
#include "store/item_id.h"

namespace stw {

class RecordEncoder {
 public:
  explicit RecordEncoder(std::string& out) : out_(out) {}
  void U8(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
  void U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void U64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void Id(ItemId id) {
    U64(id.machine);
    U64(id.counter);
  }
  void Text(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    out_.append(text);
  }
  void Key(const SortKey& key) {
    U64(key.rank);
    U64(key.high);
    U64(key.low);
  }

 private:
  std::string& out_;
};

// Reads fields from one record's payload; any read past its end fails the
// record.
class RecordDecoder {
 public:
  explicit RecordDecoder(std::string_view bytes) : rest_(bytes) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return rest_.empty(); }

  // Joins the bytes lowest first: 2C 01 00 00 reads as 300. A size above 8 would not fit the
  // result.
  std::uint64_t Number(std::size_t size) {
    if (!Take(size)) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{static_cast<unsigned char>(taken_[i])} << (8 * i);
    return value;
  }
  std::uint8_t U8() { return static_cast<std::uint8_t>(Number(1)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Number(4)); }
  std::uint64_t U64() { return Number(8); }
  ItemId Id() {
    const std::uint64_t machine = U64();
    return {machine, U64()};
  }
  // The view points into the bytes given to the constructor and must not outlive them.
  std::string_view Text() {
    const std::uint32_t size = U32();
    return Take(size) ? taken_ : std::string_view();
  }
  SortKey Key() {
    const std::uint64_t rank = U64();
    const std::uint64_t high = U64();
    return {rank, high, U64()};
  }

 private:
  // The size is compared before anything is cut, so a damaged length cannot reach past the
  // payload.
  bool Take(std::size_t size) {
    if (!ok_ || size > rest_.size()) {
      ok_ = false;
      return false;
    }
    taken_ = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return true;
  }

  std::string_view rest_;
  std::string_view taken_;
  bool ok_ = true;
};

}  // namespace stw
