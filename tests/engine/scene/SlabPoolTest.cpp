#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SlabPool.h"

using namespace Engine;

namespace {
constexpr size_t kSize = 200;   // a scene object's order of size; blocks of 208 bytes
constexpr size_t kCount = 300;  // several chunks' worth

void Fill(void* p, size_t i) {
    std::memset(p, int(i & 0xff), kSize);
}
bool Holds(const void* p, size_t i) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    return std::all_of(bytes, bytes + kSize, [&](unsigned char b) { return b == (i & 0xff); });
}
}  // namespace

// Freed blocks are handed out again, never one still in use, and a block's neighbours keep their bytes.
TEST(SlabPoolTest, ReusesFreedBlocksOnlyAndReturnsEmptyChunks) {
    const size_t chunksBefore = SlabPool::ChunkCount();
    const size_t liveBefore = SlabPool::LiveBlocks();
    std::vector<void*> blocks;
    for (size_t i = 0; i < kCount; ++i) {
        blocks.push_back(SlabPool::Allocate(kSize));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(blocks.back()) % SlabPool::kAlign, 0u);
        Fill(blocks.back(), i);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), kCount);
    EXPECT_GT(SlabPool::ChunkCount(), chunksBefore + 2);

    std::set<void*> freed;
    for (size_t i = 0; i < kCount; i += 2) {
        freed.insert(blocks[i]);
        SlabPool::Free(blocks[i], kSize);
    }
    for (size_t i = 0; i < kCount; i += 2) {
        void* again = SlabPool::Allocate(kSize);
        EXPECT_TRUE(freed.count(again)) << "a fresh block while freed ones were waiting";
        freed.erase(again);
        Fill(again, i);
        blocks[i] = again;
    }
    for (size_t i = 0; i < kCount; ++i) EXPECT_TRUE(Holds(blocks[i], i)) << "block " << i;

    for (void* p : blocks) SlabPool::Free(p, kSize);
    EXPECT_EQ(SlabPool::LiveBlocks(), liveBefore);
    // All but one empty chunk of the class went back to the heap.
    EXPECT_LE(SlabPool::ChunkCount(), chunksBefore + 1);
}

TEST(SlabPoolTest, LargeRequestsAndListsWork) {
    const size_t liveBefore = SlabPool::LiveBlocks();
    void* big = SlabPool::Allocate(SlabPool::kMaxBlock + 1);
    std::memset(big, 1, SlabPool::kMaxBlock + 1);
    EXPECT_EQ(SlabPool::LiveBlocks(), liveBefore);  // not from a chunk
    SlabPool::Free(big, SlabPool::kMaxBlock + 1);

    SlabVector<int> list;
    for (int i = 0; i < 1000; ++i) list.push_back(i);  // grows from pool blocks into a heap block
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(list[size_t(i)], i);
    list.clear();
    list.shrink_to_fit();
    EXPECT_EQ(SlabPool::LiveBlocks(), liveBefore);
}

namespace {
struct Payload : Component {
    int value = 0;
    std::vector<int> more;  // a heap block of its own next to the pool's
};
}  // namespace

// Objects destroyed in the middle of a frame go at its end; objects made meanwhile and the survivors keep
// their state, and clearing the scene gives every block back.
TEST(SlabPoolTest, ObjectsDestroyedMidFrameLeaveTheOthersIntact) {
    const size_t liveBefore = SlabPool::LiveBlocks();
    {
        Scene scene("slabs", -1);
        std::vector<Payload*> payloads;
        for (int i = 0; i < 120; ++i) {
            auto& p = scene.CreateObject("o" + std::to_string(i)).AddComponent<Payload>();
            p.value = i;
            p.more.assign(3, i);
            payloads.push_back(&p);
        }
        for (int i = 0; i < 120; i += 3) payloads[size_t(i)]->gameObject().Destroy();
        std::vector<Payload*> later;
        for (int i = 0; i < 60; ++i) {
            auto& p = scene.CreateObject("n" + std::to_string(i)).AddComponent<Payload>();
            p.value = 1000 + i;
            later.push_back(&p);
        }
        scene.RunEndOfFrame();
        for (int i = 0; i < 60; ++i) {  // into the blocks just freed
            auto& p = scene.CreateObject("m" + std::to_string(i)).AddComponent<Payload>();
            p.value = 2000 + i;
        }
        for (int i = 0; i < 120; ++i)
            if (i % 3 != 0) {
                EXPECT_EQ(payloads[size_t(i)]->value, i);
                EXPECT_EQ(payloads[size_t(i)]->more, std::vector<int>(3, i));
                EXPECT_EQ(payloads[size_t(i)]->gameObject().name(), "o" + std::to_string(i));
            }
        for (int i = 0; i < 60; ++i) EXPECT_EQ(later[size_t(i)]->value, 1000 + i);
    }
    EXPECT_EQ(SlabPool::LiveBlocks(), liveBefore);
}
