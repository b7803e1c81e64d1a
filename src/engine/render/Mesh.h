#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color.h"

namespace Engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) {
        return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
    }
    // The box that holds this one after the transform (the usual loose world box of a mesh).
    Bounds Transformed(const glm::mat4& m) const;
    bool Contains(const glm::vec3& p) const;
};

// Interleaved vertex: position, normal, colour (RGBA8, authored display colour) and texture coordinate.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    uint8_t color[4] = {255, 255, 255, 255};
    glm::vec2 uv{0.0f};
};

// Triangle mesh kept on the CPU (so bounds and tests work headless) and uploaded to GL on first draw.
// The procedural builders make every primitive centred on the origin, with outward normals and
// counter-clockwise front faces as seen from outside in the left-handed world.
// A mesh built from authored parts (FromJson) keeps its parts instead of its vertices: they are built
// again when an upload or a caller of vertices() needs them, and dropped after the upload (most loaded
// meshes are never drawn, and a drawn one lives in its GL buffer). Indices, bounds and counts stay.
// vertices() may thus build, so like GL use it belongs to one thread.
class Mesh {
public:
    explicit Mesh(std::string name = "");
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return _name; }
    const std::vector<Vertex>& vertices() const;
    const std::vector<uint32_t>& indices() const { return _indices; }
    const Bounds& bounds() const { return _bounds; }
    size_t triangleCount() const { return _indices.size() / 3; }
    size_t vertexCount() const { return _vertexCount; }

    // Replaces the geometry; bounds are recomputed and the GL copy refreshed on next draw.
    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // Appends another mesh placed by `transform`, its vertex colours multiplied by `tint`.
    void Merge(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f), Color tint = Color::White());
    void RecalculateBounds();

    // Primitives. `segments` is the count around the axis (y), `rings` the count from pole to pole.
    static std::unique_ptr<Mesh> Box(glm::vec3 size, Color color = Color::White());
    static std::unique_ptr<Mesh> RoundedBox(glm::vec3 size, float radius, Color color = Color::White(),
                                            int cornerSegments = 4);
    static std::unique_ptr<Mesh> Cylinder(float radius, float height, Color color = Color::White(),
                                          int segments = 24);
    // A cylinder with different end radii; radiusTop 0 makes a cone.
    static std::unique_ptr<Mesh> Frustum(float radiusBottom, float radiusTop, float height,
                                         Color color = Color::White(), int segments = 24);
    static std::unique_ptr<Mesh> Cone(float radius, float height, Color color = Color::White(),
                                      int segments = 24);
    static std::unique_ptr<Mesh> Sphere(float radius, Color color = Color::White(), int segments = 24,
                                        int rings = 16);
    // Total height includes both caps (height >= 2 * radius).
    static std::unique_ptr<Mesh> Capsule(float radius, float height, Color color = Color::White(),
                                         int segments = 24, int rings = 12);
    // A ring around y: `radius` to the tube's centre line, `tubeRadius` of the tube.
    static std::unique_ptr<Mesh> Torus(float radius, float tubeRadius, Color color = Color::White(),
                                       int segments = 32, int tubeSegments = 12);
    // Surface of revolution about y from a profile of (radius, y) points listed bottom to top. Ends
    // with a radius above zero are closed with flat caps, so bottles, jars and cups come out solid.
    static std::unique_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, Color color = Color::White(),
                                       int segments = 24);
    // A flat square in the xz plane facing +y; `Quad` is the same in the xy plane facing -z (the viewer).
    static std::unique_ptr<Mesh> Plane(glm::vec2 size, Color color = Color::White());
    static std::unique_ptr<Mesh> Quad(glm::vec2 size, Color color = Color::White());

    // Builds a mesh from the authored form: {"parts": [{"shape": "roundedBox", "size": [..], "color": "#..",
    // "position": [..], "rotation": [euler degrees], "scale": [..]}, ...]}. `source` names the file in
    // errors.
    static std::unique_ptr<Mesh> FromJson(const nlohmann::json& j, const std::string& source);
    // "Builtin/Cube", "Builtin/Sphere", "Builtin/Cylinder", "Builtin/Capsule", "Builtin/Plane",
    // "Builtin/Quad", "Builtin/Cone", "Builtin/Torus"; nullptr for other names. Shared, never rebuilt.
    static std::shared_ptr<Mesh> Builtin(const std::string& path);

    // A lighter copy of the mesh for draws where the detail cannot show (small on screen, or pushed back
    // by a material that asks for it): FromJson makes one with about half the segments of each curved
    // part when that saves a good share of the triangles. Null when there is none.
    const std::shared_ptr<Mesh>& lighter() const { return _lighter; }
    void SetLighter(std::shared_ptr<Mesh> lighter) { _lighter = std::move(lighter); }

    // GL use (needs a current context): binds the vertex array, uploading first if needed.
    void BindGL();
    void ReleaseGL();

private:
    // The mesh of authored parts at `detail` (1: as authored; below 1: fewer segments on curves).
    static std::unique_ptr<Mesh> FromParts(const nlohmann::json& parts, const std::string& source,
                                           float detail);
    // Merge without the bounds, for a caller that places several meshes and then finds them once.
    void Append(const Mesh& other, const glm::mat4& transform, Color tint);
    // Builds the vertices of a mesh made from parts when they are not in memory.
    void EnsureVertices() const;
    // A mesh made from parts lets its vertices go (they can be built again); others keep them.
    void DropVertices();

    std::string _name;
    mutable std::vector<Vertex> _vertices;
    size_t _vertexCount = 0;
    // The authored parts and the detail they were built at, for meshes made by FromJson.
    std::shared_ptr<const nlohmann::json> _parts;
    float _detail = 1.0f;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    std::shared_ptr<Mesh> _lighter;
    unsigned _vao = 0, _vbo = 0, _ebo = 0;
    unsigned _glGeneration = 0;
    bool _dirty = true;
};

}  // namespace Engine
