#pragma once
// The main of the store's benchmarks: `--smoke` registers tiny sizes, so
// that the native tree runs each once to keep it working.

#include <benchmark/benchmark.h>

#include <cstring>

namespace stw::bench {

inline int RunBenchmarks(int argc, char** argv, void (*register_all)(bool smoke)) {
  bool smoke = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
  }
  register_all(smoke);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace stw::bench
