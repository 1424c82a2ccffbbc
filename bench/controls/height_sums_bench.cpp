// The list control's height sums at 10, 1,000 and 100,000 items: a new item
// on top, a removal inside, a measured height and an offset lookup should
// each cost about the same whatever the list holds.
//   cmake --preset bench && cmake --build --preset bench --target height_sums_bench
//   build/bench/bench/controls/height_sums_bench

#include <benchmark/benchmark.h>

#include "controls/height_sums.h"

namespace stw {
namespace {

HeightSums Filled(benchmark::State& state) {
  HeightSums sums;
  sums.Assign(static_cast<int>(state.range(0)), 40, 0);
  return sums;
}

// One capture: the new item on top, measured, its top looked up.
void BM_InsertOnTop(benchmark::State& state) {
  HeightSums sums = Filled(state);
  for (auto _ : state) {
    sums.Insert(0, 1, 40, 0);
    sums.SetHeight(0, 75);
    benchmark::DoNotOptimize(sums.Top(1));
  }
}

// A delete in the middle, then the item put back, as a pair.
void BM_RemoveInside(benchmark::State& state) {
  HeightSums sums = Filled(state);
  const int middle = static_cast<int>(state.range(0)) / 2;
  for (auto _ : state) {
    sums.Remove(middle);
    sums.Insert(0, 1, 40, 0);
  }
}

// What a paint asks: the first item of the clip box and the tops after it.
void BM_FindFromOffset(benchmark::State& state) {
  HeightSums sums = Filled(state);
  const int y = static_cast<int>(state.range(0)) * 20;
  for (auto _ : state) {
    const int first = sums.FirstEndingAtOrBelow(y);
    benchmark::DoNotOptimize(sums.Top(first));
    benchmark::DoNotOptimize(sums.ItemAt(y));
  }
}

BENCHMARK(BM_InsertOnTop)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_RemoveInside)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_FindFromOffset)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace stw

BENCHMARK_MAIN();
