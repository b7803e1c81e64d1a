#pragma once
#include <memory>

#include "engine/Fwd.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

// Draws a mesh with a material at its object's transform, on its object's layer (Camera::cullingMask).
// Renderers that share mesh and material are drawn together in one instanced call.
//
// Authored: {"type": "MeshRenderer", "mesh": "Meshes/Goods/Soda", "material":
// "Materials/Goods/GoodsMaterial",
//            "blobShadow": 0.5}; instead of "mesh" a template may list the mesh inline as "parts" (the form
// of Mesh::FromJson); identical inline meshes are built once and shared, so copies still batch.
class MeshRenderer : public Component {
public:
    const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    // The material shared with other renderers; setting it changes only this renderer's choice.
    const std::shared_ptr<Material>& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on first use (changing it affects no other renderer).
    // Throws when the renderer has no material.
    Material& material();

    // World-space box around the mesh (empty at the object's position without a mesh).
    Bounds bounds() const;

    // Strength (0..1) of the soft round shadow drawn under the mesh's footprint; 0 draws none.
    float blobShadow = 0.0f;

    void Bind(FieldBinder& b);

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _sharedMaterial;
    std::shared_ptr<Material> _instance;
};

}  // namespace Engine
