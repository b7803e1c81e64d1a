/*
 * Replaces the program's global new and delete with versions over malloc and free that count each
 * call to new in one atomic number. Benchmarks read that number before and after their loop, and
 * the difference is what the loop allocated. Deletes don't lower it, so it is a running total and
 * not the number of live blocks. While tracing is on, each counted call also writes its call stack
 * to stderr.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Initialized at compile time, so allocations made by other files' static constructors already
// count correctly.
std::atomic<long> g_allocations{0};
std::atomic<bool> g_trace{false};
thread_local bool t_inTrace = false;

// The per-thread flag stops endless recursion if tracing itself allocates. The heading is flushed
// first because backtrace_symbols_fd writes straight to the descriptor, past the stdio buffer.
void Trace() {
    if (t_inTrace) return;
    t_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    std::fputs("-- allocation\n", stderr);
    std::fflush(stderr);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    t_inTrace = false;
}
}  // namespace

long BenchSupport::Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

void BenchSupport::TraceAllocations(bool on) {
    // The environment is read once, at the first call; setting the variable later has no effect.
    static const bool enabled = std::getenv("SHELFMATCH_TRACE_ALLOCS") != nullptr;
    if (!enabled) return;
    if (on) {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before the traced region
    }
    g_trace.store(on, std::memory_order_relaxed);
}

// A counting replacement of the global allocation functions over malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Counted before malloc, so a failed request counts too. The array form calls this one and
    // therefore adds 1, not 2.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_trace.load(std::memory_order_relaxed)) Trace();
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

// The aligned forms count too (the scene's slab pool takes its chunks with them).
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_trace.load(std::memory_order_relaxed)) Trace();
    const std::size_t a = std::size_t(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc traditionally requires:
    // 100 bytes at 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
