#pragma once

// Every benchmark program links a counting replacement of the global allocation functions, so a
// benchmark can report heap allocations per iteration or per frame next to its time.
namespace BenchSupport {
// Global operator new calls of this process so far.
long Allocations();
}  // namespace BenchSupport
