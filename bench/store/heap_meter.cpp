/*
 * Replaces the global operator new and delete so that each block passing through them is added to
 * or taken from one atomic total, with a second atomic keeping the highest total.
 */
#include "heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace stw::bench {
namespace {

std::atomic<std::size_t> in_use{0};
std::atomic<std::size_t> peak{0};

void* Allocate(std::size_t size) {
  // malloc(0) may return null, which operator new must not.
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  // The usable size can exceed the request; Release subtracts the same measure, so the total
  // balances.
  const std::size_t now = in_use += malloc_usable_size(block);
  std::size_t old_peak = peak;
  // A failed exchange reloads old_peak, so a higher peak from another thread ends the loop.
  while (now > old_peak && !peak.compare_exchange_weak(old_peak, now)) {
  }
  return block;
}

void Release(void* block) {
  if (!block) return;
  in_use -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

std::size_t HeapInUse() { return in_use; }
std::size_t HeapPeak() { return peak; }
void ResetHeapPeak() { peak = in_use.load(); }

}  // namespace stw::bench

void* operator new(std::size_t size) { return stw::bench::Allocate(size); }
void* operator new[](std::size_t size) { return stw::bench::Allocate(size); }
void operator delete(void* block) noexcept { stw::bench::Release(block); }
void operator delete[](void* block) noexcept { stw::bench::Release(block); }
void operator delete(void* block, std::size_t) noexcept { stw::bench::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { stw::bench::Release(block); }
