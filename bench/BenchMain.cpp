#include <benchmark/benchmark.h>

#include "engine/core/HugePageHeap.h"

// The benchmarks run on the heap the program runs on.
int main(int argc, char** argv) {
    engine::StartWithHugePageHeap(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
