// Authored meshes: a JSON text gives a clear error naming the file or a mesh within the vertex budget
// whose indices all point at vertices and whose bounds are finite.
#include <cmath>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/render/Mesh.h"
#include "engine/scene/AuthoredDataError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded()) return 0;
    std::unique_ptr<Engine::Mesh> mesh;
    try {
        mesh = Engine::Mesh::FromJson(j, "Meshes/Fuzz.json");
    } catch (const Engine::AuthoredDataError& e) {
        FUZZ_CHECK("mesh", e.file() == "Meshes/Fuzz.json",
                   std::string("error names another file: ") + e.what());
        return 0;
    }
    const auto& v = mesh->vertices();
    FUZZ_CHECK("mesh", !v.empty() && v.size() <= (size_t(1) << 20),
               "vertex count " + std::to_string(v.size()));
    for (uint32_t i : mesh->indices()) FUZZ_CHECK("mesh", i < v.size(), "index past the vertices");
    FUZZ_CHECK("mesh", mesh->indices().size() % 3 == 0, "indices are not whole triangles");
    for (auto& x : v)
        FUZZ_CHECK("mesh",
                   std::isfinite(x.position.x) && std::isfinite(x.position.y) && std::isfinite(x.position.z),
                   "a vertex is not finite");
    return 0;
}
