// Frame cost of a wall of 150 goods-like meshes drawn by the real renderer (Mesa's software renderer on
// SDL's display-less EGL driver), and heap allocations per frame once warm. Each frame ends with a
// glFinish: that driver's swaps never wait for the renderer, so without it the time is the CPU's side
// only and queued frames pile up in memory. (scripts/bench-compare.sh measures under Xvfb.)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

#include "support/AllocationCounter.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic pop

using namespace Engine;

namespace {

glm::quat LookAlong(glm::vec3 dir) {
    return glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
}

// Ten shelves of five columns with a front row and two dimmed rows behind: 150 goods of six kinds,
// sharing the two goods materials, with blob shadows, plus two looping sparkle effects.
void BuildWall(Scene& s) {
    SceneObject& camObj = s.CreateObject("Main Camera");
    camObj.transform().SetLocalPosition({0, 4.5f, -13});
    camObj.transform().SetLocalRotation(LookAlong({0, -0.05f, 1}));
    auto& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = 45;
    cam.clearFlags = CameraClearFlags::Skybox;
    cam.backgroundColor = Color::FromBytes(0xF6, 0xD5, 0xC0);
    s.CreateObject("Sun").transform().SetLocalRotation(LookAlong({0.4f, -0.8f, 0.5f}));
    s.roots().back()->AddComponent<Light>();

    auto normal = Resources::Load<Material>("Materials/Goods/GoodsMaterial");
    auto dimmed = Resources::Load<Material>("Materials/Goods/GoodsMaterialInactive");
    auto wood = std::make_shared<Material>("Wood");
    std::vector<std::shared_ptr<Mesh>> kinds = {Resources::Load<Mesh>("Meshes/Examples/SodaBottle"),
                                                Resources::Load<Mesh>("Meshes/Examples/HoneyJar"),
                                                Resources::Load<Mesh>("Meshes/Examples/CerealBox"),
                                                Mesh::Builtin("Builtin/Capsule"),
                                                Mesh::Builtin("Builtin/Sphere"),
                                                Mesh::Builtin("Builtin/Torus")};
    auto board = std::shared_ptr<Mesh>(
        Mesh::RoundedBox({2.1f, 0.12f, 1.2f}, 0.04f, Color::FromBytes(0xE2, 0xB0, 0x7E)));
    int n = 0;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 2; ++col) {
            SceneObject& shelf = s.CreateObject("Shelf");
            shelf.transform().SetLocalPosition({col * 2.3f - 1.15f, row * 1.6f, 0});
            auto& br = shelf.AddComponent<MeshRenderer>();
            br.SetMesh(board);
            br.SetSharedMaterial(wood);
            for (int depth = 0; depth < 3; ++depth)
                for (int slot = 0; slot < 5; ++slot, ++n) {
                    SceneObject& good = s.CreateObject("Good", &shelf);
                    good.transform().SetLocalPosition({slot * 0.4f - 0.8f, 0.06f, depth * 0.35f - 0.35f});
                    good.transform().SetLocalScale(glm::vec3(0.6f));
                    auto& r = good.AddComponent<MeshRenderer>();
                    r.SetMesh(kinds[size_t(n) % kinds.size()]);
                    r.SetSharedMaterial(depth == 0 ? normal : dimmed);
                    r.blobShadow = 0.5f;
                }
        }
    for (int k = 0; k < 2; ++k) {
        SceneObject& fx = s.CreateObject("Sparkles");
        fx.transform().SetLocalPosition({k * 2.0f - 1.0f, 3, -0.5f});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.looping = true;
        ps.burstCount = 30;
    }
}

std::unique_ptr<Runtime> OpenRuntime(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);
    SdlBackend::Options o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    try {
        return std::make_unique<Runtime>(std::make_unique<SdlBackend>(o));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "no GL context: %s\n", e.what());
        return nullptr;
    }
}

void BM_RenderWallOf150Goods(benchmark::State& state) {
    // Half the game's 1080x2340 reference, and a tiny target that leaves mostly the CPU-side cost.
    auto rt = OpenRuntime(int(state.range(0)), int(state.range(1)));
    if (!rt) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    SceneManager::Register("Bench", BuildWall);
    SceneManager::LoadScene("Bench");
    SceneManager::ApplyPendingLoad();
    for (int i = 0; i < 30; ++i) {  // warm-up: GL objects, list capacities
        rt->Step(1.0f / 60.0f);
        GLContext::Finish();
    }

    long frames = 0;
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        rt->Step(1.0f / 60.0f);
        GLContext::Finish();
        ++frames;
    }
    const long allocs = BenchSupport::Allocations() - before;
    const auto& stats = rt->FindSystem<RenderSystem>()->lastFrame();
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0.0;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["goods_drawn"] = stats.instances;
    state.counters["particles"] = stats.particles;
    rt.reset();
    Resources::UnloadAll();
}
BENCHMARK(BM_RenderWallOf150Goods)
    ->Args({540, 1170})
    ->Args({54, 117})
    ->ArgNames({"width", "height"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
