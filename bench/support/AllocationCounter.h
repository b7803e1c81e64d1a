#pragma once
#include <benchmark/benchmark.h>

// Every benchmark program links a counting replacement of the global allocation functions, so a
// benchmark can report heap allocations per iteration or per frame next to its time.
namespace BenchSupport {
// Global operator new calls of this process so far.
long Allocations();

// With SHELFMATCH_TRACE_ALLOCS set, each allocation between a true and a false call prints its call
// stack to stderr (offsets into the binaries, for addr2line): how to find what a frame allocates.
void TraceAllocations(bool on);

// Heap allocations per iteration since `before`, as the "allocs" counter.
inline void ReportAllocations(benchmark::State& state, long before) {
    TraceAllocations(false);
    state.counters["allocs"] =
        benchmark::Counter(double(Allocations() - before), benchmark::Counter::kAvgIterations);
}
}  // namespace BenchSupport
