#pragma once
// Counts the bytes the program holds on the heap through operator new, and
// the most it held since the last reset.

#include <cstddef>

namespace stw::bench {

std::size_t HeapInUse();
std::size_t HeapPeak();
void ResetHeapPeak();

}  // namespace stw::bench
