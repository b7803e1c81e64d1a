// Ray casts as the goods module makes them: from the camera through a screen point onto a wall of slot
// boxes (5 shelves high, 12 slots across), counting heap allocations per cast.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

#include "support/AllocationCounter.h"

namespace {
// Our heap plus Bullet's, which bypasses operator new.
long Allocations() {
    return BenchSupport::Allocations() + long(Engine::PhysicsWorld::LibraryAllocations());
}
}  // namespace

using namespace Engine;

namespace {
struct Wall {
    Runtime runtime{std::make_unique<HeadlessBackend>()};
    Camera* camera = nullptr;
    std::vector<BoxCollider*> slots;
    Wall() {
        SceneManager::Register("PhysicsBench", [](Scene&) {});
        SceneManager::LoadScene("PhysicsBench");
        SceneManager::ApplyPendingLoad();
        Scene& scene = *SceneManager::ActiveScene();
        auto& cam = scene.CreateObject("Camera");
        cam.transform().SetPosition({0, 0, -14});
        camera = &cam.AddComponent<Camera>();
        auto& wall = scene.CreateObject("Wall");
        for (int row = 0; row < 5; ++row) {
            auto& shelf = scene.CreateObject("Shelf", &wall);
            shelf.transform().SetLocalPosition({0, (row - 2) * 2.2f, 0});
            for (int col = 0; col < 12; ++col) {
                auto& slot = scene.CreateObject("Slot", &shelf);
                slot.transform().SetLocalPosition({(col - 5.5f) * 0.75f, 0, 0});
                auto& box = slot.AddComponent<BoxCollider>();
                box.size = {0.7f, 1.0f, 0.6f};
                slots.push_back(&box);
            }
        }
        runtime.Step(1.0f / 60);
        // Bullet sizes its traversal stack on the first cast; steady play starts after it.
        RaycastHit warm;
        Physics::Raycast(camera->ScreenPointToRay({540, 1170, 0}), warm);
    }
};

void BM_RaycastSlotWall(benchmark::State& state) {
    Wall w;
    // Screen points of every slot, cycled; the last one misses (between shelves).
    std::vector<glm::vec3> points;
    for (BoxCollider* s : w.slots) points.push_back(w.camera->WorldToScreenPoint(s->transform().position()));
    points.push_back(w.camera->WorldToScreenPoint({0, 1.1f, 0}));
    size_t i = 0, hits = 0;
    long before = Allocations();
    for (auto _ : state) {
        RaycastHit hit;
        bool found = Physics::Raycast(w.camera->ScreenPointToRay(points[i]), hit);
        benchmark::DoNotOptimize(hit);
        hits += found;
        i = (i + 1) % points.size();
    }
    long allocations = Allocations() - before;
    state.counters["allocs_per_cast"] = double(allocations) / double(state.iterations());
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
    state.counters["boxes"] = double(w.slots.size());
}
BENCHMARK(BM_RaycastSlotWall);

// The same while one good (a slot box here) moves every cast, as a dragged good does.
void BM_RaycastWhileOneBoxMoves(benchmark::State& state) {
    Wall w;
    glm::vec3 target = w.camera->WorldToScreenPoint(w.slots[30]->transform().position());
    Transform& moving = w.slots[7]->transform();
    long before = Allocations();
    float x = 0;
    for (auto _ : state) {
        moving.SetLocalPosition({x, 0, -1});
        x = x > 3 ? -3 : x + 0.01f;
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(w.camera->ScreenPointToRay(target), hit));
    }
    state.counters["allocs_per_cast"] = double(Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_RaycastWhileOneBoxMoves);

// One fixed step of a level: the slot wall, a good in every slot (kinematic, collider off, as goods rest
// on shelves) and one of them dragged along every step.
void BM_FixedStepWithGoods(benchmark::State& state) {
    Wall w;
    std::vector<Transform*> goods;
    for (BoxCollider* slot : w.slots) {
        auto& good = SceneManager::ActiveScene()->CreateObject("Good", &slot->gameObject());
        good.AddComponent<Rigidbody>().SetIsKinematic(true);
        good.AddComponent<BoxCollider>().SetEnabled(false);
        goods.push_back(&good.transform());
    }
    PhysicsWorld& world = SceneManager::ActiveScene()->Extension<PhysicsWorld>();
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    long before = Allocations();
    float x = 0;
    for (auto _ : state) {
        goods[12]->SetPosition({x, 0, -2});
        x = x > 3 ? -3 : x + 0.01f;
        world.Step(0.02f);
    }
    state.counters["allocs_per_step"] = double(Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_FixedStepWithGoods);
}  // namespace

BENCHMARK_MAIN();
