#pragma once
// Who made an item or a list, and which of that computer's it is: the
// identity journal records name them by, whatever their position, so that
// journals written on several computers can later be merged.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace stw {

struct ItemId {
  // The computer that made it; kFileMachine for what a collection file holds.
  std::uint64_t machine = 0;
  // That computer's counter when it was made.
  std::uint64_t counter = 0;
  bool operator==(const ItemId&) const = default;
};

struct ItemIdHash {
  std::size_t operator()(ItemId id) const {
    return std::hash<std::uint64_t>{}(id.counter ^ (id.machine * 0x9E3779B97F4A7C15ull));
  }
};

// A .swk file keeps no identities: what it holds is numbered in file order
// under this machine number, the same way at every open, so that a journal
// started from a file finds its items again when replayed onto it.
constexpr std::uint64_t kFileMachine = 0;

// The identities this computer hands out, also used as its logical clock.
// A counter that starts at the time of day in 100 ns steps never goes back
// between runs, so no state has to be kept for it.
class ItemIdSource {
 public:
  ItemIdSource(std::uint64_t machine, std::uint64_t first) : machine_(machine), next_(first) {}
  std::uint64_t Machine() const { return machine_; }
  std::uint64_t Tick() { return next_++; }
  ItemId Next() { return {machine_, Tick()}; }
  // Moves the clock past a stamp another computer wrote, so that what this
  // computer does next is later than everything it has seen.
  void Observe(std::uint64_t stamp) {
    if (stamp >= next_) next_ = stamp + 1;
  }

 private:
  std::uint64_t machine_;
  std::uint64_t next_;
};

}  // namespace stw
