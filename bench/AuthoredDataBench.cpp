// Authored data: copying a layer-sized template (a root, three holders with references between them)
// into a scene and removing it again, as level loading does once per layer.
#include <benchmark/benchmark.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace {

// The names bound here must match the keys LayerTemplate writes for each holder. next and layer go
// through the reference binders because the template names objects, while the fields hold
// pointers.
struct BenchHolder : Engine::Component {
    int index = 0;
    glm::vec3 offset{0.0f};
    BenchHolder* next = nullptr;
    Engine::SceneObject* layer = nullptr;
    void Bind(Engine::FieldBinder& b) {
        b.Field("index", index);
        b.Optional("offset", offset);
        b.Ref("next", next);
        b.ObjectRef("layer", layer);
    }
};
SHELFMATCH_COMPONENT(BenchHolder);

// Builds three holders at x = -1, 0 and 1 whose next references form a ring: for i = 2, (2 + 1) %
// 3 gives "Holder0". The ring therefore holds references both to later siblings and to an earlier
// one.
Engine::Template LayerTemplate() {
    nlohmann::json root = {{"name", "GoodsLayer"}, {"transform", {{"position", {0, 0, 3}}}}};
    for (int i = 0; i < 3; ++i)
        root["children"].push_back({{"name", "Holder" + std::to_string(i)},
                                    {"transform", {{"position", {i - 1, 0, 0}}, {"scale", {0.9, 0.9, 0.9}}}},
                                    {"components",
                                     {{{"type", "BenchHolder"},
                                       {"index", i},
                                       {"offset", {0, 0.1, 0}},
                                       {"next", "Holder" + std::to_string((i + 1) % 3)},
                                       {"layer", ""}}}}});
    return Engine::Template(std::move(root), "GoodsLayer.json");
}

// The template and the parent are made once outside the loop, so building the JSON is not timed.
// Each iteration times the copy and its removal together, and the removal keeps the scene from
// growing from one iteration to the next.
void BM_InstantiateLayerTemplate(benchmark::State& state) {
    Engine::Scene scene("Bench", -1);
    Engine::SceneObject& shelf = scene.CreateObject("Shelf");
    Engine::Template layer = LayerTemplate();
    for (auto _ : state) {
        Engine::SceneObject* copy = Engine::Instantiate(layer, scene, &shelf);
        benchmark::DoNotOptimize(copy);
        scene.DestroyImmediate(*copy);
    }
}
BENCHMARK(BM_InstantiateLayerTemplate);

}  // namespace

BENCHMARK_MAIN();
