#include "engine/render/MeshRenderer.h"

#include <map>
#include <stdexcept>

#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
}

Material& MeshRenderer::material() {
    if (!_sharedMaterial)
        throw std::logic_error("MeshRenderer on '" + gameObject().Path() + "' has no material to copy");
    if (_sharedMaterial != _instance) {
        _instance = std::make_shared<Material>(*_sharedMaterial);
        _instance->name += " (Instance)";
        _sharedMaterial = _instance;
    }
    return *_instance;
}

Bounds MeshRenderer::bounds() const {
    glm::mat4 world = transform().WorldMatrix();
    if (!_mesh) return {glm::vec3(world[3]), glm::vec3(0.0f)};
    return _mesh->bounds().Transformed(world);
}

namespace {
// Inline meshes of templates, keyed by their JSON text, so every copy of a template shares one mesh.
// Kept for the run: the shelves and walls come back at every level, and building them again from
// their parts was most of a level's generation time. The authored set is small and fixed.
std::shared_ptr<Mesh> InlineMesh(const nlohmann::json& parts, FieldBinder& b) {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    // The parts last seen at an address: a template copied again hands in the same JSON, and comparing
    // it costs no allocation where writing the key out would (a wall's parts are kilobytes of text).
    struct Seen {
        nlohmann::json parts;
        std::shared_ptr<Mesh> mesh;
    };
    static std::map<const nlohmann::json*, Seen> seen;
    if (auto it = seen.find(&parts); it != seen.end() && it->second.parts == parts) return it->second.mesh;
    std::string key = parts.dump();
    if (auto it = cache.find(key); it != cache.end()) {
        seen[&parts] = Seen{parts, it->second};
        return it->second;
    }
    std::shared_ptr<Mesh> m;
    try {
        m = Mesh::FromJson(parts, "inline mesh");
    } catch (const std::exception& e) {
        b.Fail("parts", e.what());
    }
    cache[key] = m;
    seen[&parts] = Seen{parts, m};
    return m;
}
}  // namespace

void MeshRenderer::Bind(FieldBinder& b) {
    b.Asset("mesh", _mesh);
    if (const nlohmann::json* parts = b.Raw("parts"); parts && !parts->is_null()) {
        if (_mesh) b.Fail("parts", "give either 'mesh' or 'parts', not both");
        _mesh = InlineMesh(*parts, b);
    }
    b.Asset("material", _sharedMaterial);
    b.Optional("blobShadow", blobShadow);
}

SHELFMATCH_COMPONENT(Engine::MeshRenderer);

}  // namespace Engine
