// The benchmarks' main: the engine first learns the game's names as the app's start-up gives them,
// then the benchmark library runs as its own main would.
#pragma once
#include <benchmark/benchmark.h>

#include "app/game_runner.h"

#define SHAMBLE_BENCHMARK_MAIN()                                        \
  int main(int argc, char** argv) {                                     \
    ::shamble::GameRunner::RegisterWithEngine();                        \
    ::benchmark::Initialize(&argc, argv);                               \
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    ::benchmark::RunSpecifiedBenchmarks();                              \
    ::benchmark::Shutdown();                                            \
    return 0;                                                           \
  }
