#pragma once
// The one error that ends a command: an index outside a collection array.
// Command dispatch catches it and shows "Encountered an improper argument.".

#include <cstddef>
#include <stdexcept>

namespace stw {

class InvalidArgumentError : public std::invalid_argument {
 public:
  InvalidArgumentError() : std::invalid_argument("Encountered an improper argument.") {}
};

// Checked element access for any random-access container; negative and
// too-large indexes alike raise InvalidArgumentError.
template <class Container>
auto& CheckedAt(Container& items, long long index) {
  if (index < 0 || static_cast<unsigned long long>(index) >= items.size()) throw InvalidArgumentError();
  return items[static_cast<std::size_t>(index)];
}

inline void CheckIndex(long long index, std::size_t size) {
  if (index < 0 || static_cast<unsigned long long>(index) >= size) throw InvalidArgumentError();
}

}  // namespace stw
