#include "engine/scene/SlabPool.h"

#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SLAB_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define SLAB_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define SLAB_POISON(p, n) ((void)(p), (void)(n))
#define SLAB_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine {
namespace {

constexpr size_t kClasses = SlabPool::kMaxBlock / SlabPool::kAlign;

// A chunk starts at a multiple of its size, so a block finds its chunk by masking its address.
struct Chunk {
    Chunk* prev;
    Chunk* next;
    void* free;  // freed blocks, linked through their first bytes
    unsigned live;
    unsigned carved;  // blocks taken from the untouched tail so far
    unsigned capacity;
    unsigned blockSize;
    unsigned sizeClass;
};
constexpr size_t kHeader = (sizeof(Chunk) + SlabPool::kAlign - 1) / SlabPool::kAlign * SlabPool::kAlign;

struct SizeClass {
    Chunk* partial;  // chunks with a block to give, the one to take from first
    Chunk* full;     // kept listed so that everything held stays reachable
    unsigned empty;  // chunks in `partial` with no block handed out
};

// Constant-initialised and trivially destructible: blocks freed during static destruction still work.
SizeClass g_classes[kClasses];
size_t g_chunks = 0;
size_t g_live = 0;

void Unlink(Chunk*& head, Chunk* c) {
    if (c->prev)
        c->prev->next = c->next;
    else
        head = c->next;
    if (c->next) c->next->prev = c->prev;
    c->prev = c->next = nullptr;
}

void PushFront(Chunk*& head, Chunk* c) {
    c->prev = nullptr;
    c->next = head;
    if (head) head->prev = c;
    head = c;
}

unsigned char* Blocks(Chunk* c) {
    return reinterpret_cast<unsigned char*>(c) + kHeader;
}

Chunk* NewChunk(unsigned sizeClass) {
    void* memory = ::operator new(SlabPool::kChunkBytes, std::align_val_t(SlabPool::kChunkBytes));
    auto* c = static_cast<Chunk*>(memory);
    const unsigned blockSize = unsigned((sizeClass + 1) * SlabPool::kAlign);
    *c = Chunk{nullptr,   nullptr,  nullptr, 0, 0, unsigned((SlabPool::kChunkBytes - kHeader) / blockSize),
               blockSize, sizeClass};
    SLAB_POISON(Blocks(c), SlabPool::kChunkBytes - kHeader);
    ++g_chunks;
    return c;
}

void ReleaseChunk(Chunk* c) {
    SLAB_UNPOISON(Blocks(c), SlabPool::kChunkBytes - kHeader);
    --g_chunks;
    ::operator delete(c, std::align_val_t(SlabPool::kChunkBytes));
}

}  // namespace

void* SlabPool::Allocate(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kMaxBlock) return ::operator new(bytes, std::align_val_t(kAlign));
    const unsigned sizeClass = unsigned((bytes - 1) / kAlign);
    SizeClass& k = g_classes[sizeClass];
    Chunk* c = k.partial;
    if (!c) {
        c = NewChunk(sizeClass);
        PushFront(k.partial, c);
        ++k.empty;
    }
    void* p;
    if (c->free) {
        p = c->free;
        SLAB_UNPOISON(p, sizeof(void*));
        c->free = *static_cast<void**>(p);
    } else {
        p = Blocks(c) + size_t(c->carved) * c->blockSize;
        ++c->carved;
    }
    SLAB_UNPOISON(p, bytes);
    if (c->live++ == 0) --k.empty;
    if (c->live == c->capacity) {
        Unlink(k.partial, c);
        PushFront(k.full, c);
    }
    ++g_live;
    return p;
}

void SlabPool::Free(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kMaxBlock) {
        ::operator delete(p, std::align_val_t(kAlign));
        return;
    }
    auto* c = reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(kChunkBytes - 1));
    // A size that does not match the block's class is a wrong delete: carrying on would hand the block
    // out for the wrong size later.
    if (c->sizeClass != (bytes - 1) / kAlign || c->live == 0) std::abort();
    SizeClass& k = g_classes[c->sizeClass];
    if (c->live == c->capacity) {
        Unlink(k.full, c);
        PushFront(k.partial, c);
    }
    SLAB_POISON(p, c->blockSize);
    SLAB_UNPOISON(p, sizeof(void*));
    *static_cast<void**>(p) = c->free;
    SLAB_POISON(p, sizeof(void*));
    c->free = p;
    --g_live;
    if (--c->live == 0) {
        if (k.empty > 0) {
            Unlink(k.partial, c);
            ReleaseChunk(c);
        } else {
            ++k.empty;
        }
    }
}

size_t SlabPool::ChunkCount() {
    return g_chunks;
}

size_t SlabPool::LiveBlocks() {
    return g_live;
}

}  // namespace Engine
