#pragma once
#include <cstddef>
#include <new>
#include <vector>

namespace Engine {

// Small blocks for the scene's many little objects (scene objects, components, their lists), carved
// from 16 KiB chunks, one size class per 16 bytes up to kMaxBlock. A level's build makes thousands of
// them; from chunks it makes a few dozen heap allocations. A freed block goes back on its chunk's list
// for the next request of its size, and a chunk whose blocks are all free goes back to the heap (one
// empty chunk per size class is kept, so a class that empties and refills does not churn).
//
// Blocks are 16-byte aligned. Requests above kMaxBlock go to the heap as they are. Freeing needs the
// size the block was requested with (sized delete, allocator deallocate). Not thread-safe: scene
// objects and components are made and destroyed on the thread that runs the scene.
class SlabPool {
public:
    static constexpr size_t kMaxBlock = 1024;
    static constexpr size_t kChunkBytes = 16 * 1024;
    static constexpr size_t kAlign = 16;

    static void* Allocate(size_t bytes);
    static void Free(void* p, size_t bytes) noexcept;

    // Figures for tests and benchmarks: chunks held from the heap, and blocks handed out and not freed.
    static size_t ChunkCount();
    static size_t LiveBlocks();
};

// A standard allocator over the pool, for the lists that scene objects and components hold.
template <class T>
struct SlabAllocator {
    using value_type = T;
    SlabAllocator() noexcept = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        static_assert(alignof(T) <= SlabPool::kAlign);
        if (n > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(SlabPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { SlabPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SlabAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using SlabVector = std::vector<T, SlabAllocator<T>>;

// Class-level allocation from the pool: `struct X : SlabAllocated` makes `new X` and `delete x` (also
// through a base with a virtual destructor, which passes the dynamic size) use it.
struct SlabAllocated {
    static void* operator new(size_t bytes) { return SlabPool::Allocate(bytes); }
    static void* operator new(size_t bytes, std::align_val_t align) {
        if (size_t(align) > SlabPool::kAlign) throw std::bad_alloc();
        return SlabPool::Allocate(bytes);
    }
    static void operator delete(void* p, size_t bytes) noexcept { SlabPool::Free(p, bytes); }
    static void operator delete(void* p, size_t bytes, std::align_val_t) noexcept {
        SlabPool::Free(p, bytes);
    }
};

}  // namespace Engine
