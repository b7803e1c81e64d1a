/*
 * Builds triangle geometry on the CPU and uploads it to OpenGL when it is first bound. Shape
 * functions collect vertices and indices in a Builder, which fixes the winding and hands the
 * result to a Mesh; authored JSON is checked field by field, built part by part through the same
 * shape functions and appended into one mesh. A mesh made from JSON keeps its parts list, so its
 * vertices can be dropped and rebuilt on demand, while its indices, vertex count and bounds stay
 * in memory. Code here that reads _vertices directly must therefore go through EnsureVertices
 * first, unless the mesh was just built. GL names belong to one context generation, and a change
 * of generation makes BindGL create and fill the buffers again.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/platform/Resources.h"
#include "engine/render/GLContext.h"
#include "engine/scene/AssetValidator.h"
#include "engine/scene/AuthoredDataError.h"

namespace Engine {

// ---- Bounds ----

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // The centre moves as a point. Each new half-size sums the absolute contributions of the three
    // old ones, which gives the axis-aligned box around the transformed box without visiting eight
    // corners. A cube with extents of 1 turned 45 degrees about y gets x = 0.707 + 0.707 = 1.414.
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * extents[col];
    return {c, e};
}

// Points exactly on a face count as inside.
bool Bounds::Contains(const glm::vec3& p) const {
    glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// ---- helpers ----

namespace {
constexpr float kPi = glm::pi<float>();

void SetColor(Vertex& v, Color c) {
    // Clamping comes before the narrowing, because a value such as 1.2 would become 306 and wrap
    // in a byte. Halves round away from zero, so 0.5 gives 127.5 and is stored as 128.
    auto to8 = [](float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    v.color[0] = to8(c.r);
    v.color[1] = to8(c.g);
    v.color[2] = to8(c.b);
    v.color[3] = to8(c.a);
}

Vertex MakeVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv, Color c) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.uv = uv;
    SetColor(v, c);
    return v;
}

// Geometry under construction; triangles are oriented at the end so front faces are counter-clockwise
// as seen from outside (in a left-handed world the raw cross product of a front face points inwards).
struct Builder {
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    Color color;

    // Returns the index of the new vertex. Indices are handed out consecutively, and the shape
    // code relies on that when it computes neighbours as `first + s` or `a + 1`.
    uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        v.push_back(MakeVertex(p, n, uv, color));
        return uint32_t(v.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
    void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A grid of (cols+1) x (rows+1) vertices laid out row-major from `first`.
    void Grid(uint32_t first, int cols, int rows) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // With 2 columns a row holds 3 vertices, so the first cell joins 0, 1, 4 and 3.
                // Callers must have added one vertex more than cells in both directions.
                uint32_t a = first + r * (cols + 1) + c;
                QuadIdx(a, a + 1, a + cols + 2, a + cols + 1);
            }
    }
    // Moves the collected geometry into a new mesh, so the builder is spent afterwards. Shapes may
    // list triangles in either order, provided their vertex normals point outwards.
    std::unique_ptr<Mesh> Finish(const std::string& name) {
        for (size_t t = 0; t + 2 < i.size(); t += 3) {
            const Vertex &a = v[i[t]], &b = v[i[t + 1]], &c = v[i[t + 2]];
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            glm::vec3 n = a.normal + b.normal + c.normal;
            // The summed vertex normals stand for "outside". A cross product along them means the
            // wrong winding for this left-handed world, so two corners are exchanged. Triangles
            // without area give a dot product of 0 and stay as they are.
            if (glm::dot(face, n) > 0) std::swap(i[t + 1], i[t + 2]);
        }
        auto m = std::make_unique<Mesh>(name);
        m->SetGeometry(std::move(v), std::move(i));
        return m;
    }
};

// Segment counts from code: at least `minimum`, and at most a count whose vertex grid still fits the
// 32-bit indices with room to spare (and whose rounding up to even cannot overflow).
int AtLeast(int value, int minimum) {
    return std::clamp(value, minimum, 4096);
}

// A closed disc at height y facing `up` (+1 or -1).
void Cap(Builder& b, float radius, float y, float up, int segments) {
    // A radius of zero needs no disc; this is how a cone's tip and a lathe profile that ends on
    // the axis go without a cap.
    if (radius <= 0) return;
    glm::vec3 n(0, up, 0);
    uint32_t center = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = uint32_t(b.v.size());
    // The rim gets its own vertices, because a side wall at the same place has other normals and
    // sharing them would smooth away the hard edge. The last rim vertex repeats the first, so the
    // triangle loop needs no wrap-around.
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        float c = std::cos(a), sn = std::sin(a);
        b.Add({radius * c, y, radius * sn}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
    }
    for (int s = 0; s < segments; ++s) b.Tri(center, first + s, first + s + 1);
}

}  // namespace

// ---- Mesh ----

Mesh::Mesh(std::string name) : _name(std::move(name)) {}
Mesh::~Mesh() {
    // GL objects are deleted only if their context generation is still current; otherwise the
    // names are simply forgotten.
    ReleaseGL();
}

// May rebuild dropped vertices before returning. For a mesh made from JSON the reference's
// contents vanish at the next upload in BindGL, so copy what must outlive it.
const std::vector<Vertex>& Mesh::vertices() const {
    EnsureVertices();
    return _vertices;
}

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    // Checked before any member changes, so a throw leaves the mesh as it was. Later code indexes
    // the vertices without checking again.
    for (uint32_t idx : indices)
        if (idx >= vertices.size()) throw std::invalid_argument("mesh '" + _name + "': index out of range");
    _parts.reset();  // the geometry is given now, not built from parts
    _vertices = std::move(vertices);
    _vertexCount = _vertices.size();
    _indices = std::move(indices);
    RecalculateBounds();
    _dirty = true;
}

// Finds the smallest and largest corner over the vertices. An empty mesh gets default bounds,
// since there is no first vertex to start from.
void Mesh::RecalculateBounds() {
    EnsureVertices();
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    glm::vec3 mn = _vertices[0].position, mx = mn;
    for (auto& v : _vertices) {
        mn = glm::min(mn, v.position);
        mx = glm::max(mx, v.position);
    }
    _bounds = Bounds::FromMinMax(mn, mx);
}

void Mesh::Merge(const Mesh& other, const glm::mat4& transform, Color tint) {
    // Both meshes need their vertices present before the parts list is let go: without that list
    // this mesh could no longer rebuild dropped vertices. Letting it go is necessary too, because
    // the parts no longer describe the merged geometry.
    EnsureVertices();
    other.EnsureVertices();
    _parts.reset();
    _vertices.reserve(_vertices.size() + other._vertices.size());
    _indices.reserve(_indices.size() + other._indices.size());
    Append(other, transform, tint);
    _vertexCount = _vertices.size();
    RecalculateBounds();
    _dirty = true;
}

// Adds transformed copies of the other mesh's vertices and indices, leaving vertex count, bounds
// and the dirty flag to the caller. Both meshes must have their vertices in memory.
void Mesh::Append(const Mesh& other, const glm::mat4& transform, Color tint) {
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With a scale of
    // (2, 1, 1) the normal (0.707, 0.707, 0) becomes (0.354, 0.707, 0), which is (0.447, 0.894, 0)
    // once normalised.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform flips the winding; keep front faces in front.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    // Taken before anything is appended, it shifts the other mesh's indices past the vertices
    // already here: after a 24-vertex box, index 3 becomes 27.
    uint32_t base = uint32_t(_vertices.size());
    for (Vertex v : other._vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        glm::vec3 n = normalMatrix * v.normal;
        float len = glm::length(n);
        // A length of zero or NaN fails the test and falls back to straight up, which avoids
        // dividing by it.
        v.normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
        const float t[4] = {tint.r, tint.g, tint.b, tint.a};
        // The tint scales the stored bytes and is clamped to 1, so it can darken but not brighten:
        // 200 with a tint of 0.5 becomes 100, and white leaves colours unchanged.
        for (int k = 0; k < 4; ++k)
            v.color[k] = uint8_t(std::lround(v.color[k] * std::clamp(t[k], 0.0f, 1.0f)));
        _vertices.push_back(v);
    }
    for (size_t t = 0; t + 2 < other._indices.size(); t += 3) {
        uint32_t a = base + other._indices[t], b = base + other._indices[t + 1],
                 c = base + other._indices[t + 2];
        if (mirrored) std::swap(b, c);
        _indices.insert(_indices.end(), {a, b, c});
    }
}

std::unique_ptr<Mesh> Mesh::Box(glm::vec3 size, Color color) {
    // With no radius each face is a single quad with its own four corners, 24 vertices in total,
    // so the normals stay flat per face.
    return RoundedBox(size, 0.0f, color, 1);
}

std::unique_ptr<Mesh> Mesh::RoundedBox(glm::vec3 size, float radius, Color color, int cornerSegments) {
    Builder b{{}, {}, color};
    // Negative sizes count as their absolute value, and the radius is limited to the smallest
    // half-size so that the inner box below cannot turn inside out.
    const glm::vec3 h = glm::abs(size) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const glm::vec3 inner = h - r;
    const int cs = r > 0 ? AtLeast(cornerSegments, 1) : 0;
    // Coordinates along one face axis: the arc regions are sampled evenly in angle so the projected
    // corners come out round; the flat middle needs one span.
    auto axisCoords = [&](float half, float in) {
        std::vector<float> c;
        // The offset r * tan(angle) runs from 0 at the flat part to r at 45 degrees, the edge
        // shared with the neighbouring face. For a half-size of 0.5, a radius of 0.1 and 2
        // segments, the coordinates are ±0.4, ±0.4414 and ±0.5.
        for (int k = cs; k > 0; --k) c.push_back(-(in + r * std::tan(kPi / 4 * k / cs)));
        c.push_back(-in);
        c.push_back(in);
        for (int k = 1; k <= cs; ++k) c.push_back(in + r * std::tan(kPi / 4 * k / cs));
        // Without rounding the two inner coordinates are replaced by the edges themselves, giving
        // one span per axis.
        if (cs == 0) c = {-half, half};
        return c;
    };
    // Faces: normal axis, the two in-plane axes.
    const int axes[6][3] = {{0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}, {2, 0, 1}, {2, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        int na = axes[f][0], ua = axes[f][1], va = axes[f][2];
        float sign = (f % 2 == 0) ? 1.0f : -1.0f;
        auto us = axisCoords(h[ua], inner[ua]);
        auto vs = axisCoords(h[va], inner[va]);
        uint32_t first = uint32_t(b.v.size());
        for (size_t j = 0; j < vs.size(); ++j)
            for (size_t i = 0; i < us.size(); ++i) {
                glm::vec3 p(0.0f);
                p[na] = sign * h[na];
                p[ua] = us[i];
                p[va] = vs[j];
                glm::vec3 n(0.0f), pos = p;
                if (r > 0) {
                    // The flat face point is pulled to a distance r from its nearest point on the
                    // inner box. Along the face's own axis the difference is always r, so
                    // normalize never sees a zero vector. Adjacent faces reach the same position
                    // and normal at their common edge, so the rounding shows no seam.
                    glm::vec3 clamped = glm::clamp(p, -inner, inner);
                    n = glm::normalize(p - clamped);
                    pos = clamped + n * r;
                } else {
                    n[na] = sign;
                }
                // Texture coordinates come from the flat grid position before rounding, so they
                // run from 0 to 1 across each face.
                glm::vec2 uv((us[i] / h[ua]) * 0.5f + 0.5f, (vs[j] / h[va]) * 0.5f + 0.5f);
                b.Add(pos, n, uv);
            }
        b.Grid(first, int(us.size()) - 1, int(vs.size()) - 1);
    }
    return b.Finish(r > 0 ? "RoundedBox" : "Box");
}

std::unique_ptr<Mesh> Mesh::Frustum(float radiusBottom, float radiusTop, float height, Color color,
                                    int segments) {
    segments = AtLeast(segments, 3);
    Builder b{{}, {}, color};
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // Tilts the side normals by how quickly the radius shrinks. A cone of radius 0.5 and height 1
    // has slope 0.5, so its normals are 0.894 outwards and 0.447 upwards. A height of zero or less
    // uses 0 rather than dividing by it.
    const float slope = height > 0 ? (radiusBottom - radiusTop) / height : 0.0f;
    uint32_t first = uint32_t(b.v.size());
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            float c = std::cos(a), sn = std::sin(a);
            float rr = row ? radiusTop : radiusBottom;
            glm::vec3 n = glm::normalize(glm::vec3(c, slope, sn));
            b.Add({rr * c, row ? y1 : y0, rr * sn}, n, {float(s) / segments, float(row)});
        }
    b.Grid(first, segments, 1);
    Cap(b, radiusBottom, y0, -1, segments);
    Cap(b, radiusTop, y1, 1, segments);
    return b.Finish(radiusTop > 0 ? "Cylinder" : "Cone");
}

std::unique_ptr<Mesh> Mesh::Cylinder(float radius, float height, Color color, int segments) {
    return Frustum(radius, radius, height, color, segments);
}

std::unique_ptr<Mesh> Mesh::Cone(float radius, float height, Color color, int segments) {
    return Frustum(radius, 0.0f, height, color, segments);
}

namespace {
// Rings from the north pole to the south pole; the upper half is lifted by `lift`, the lower lowered,
// which turns a sphere into a capsule (the equator ring is doubled to make the straight band).
std::unique_ptr<Mesh> Spheroid(float radius, float lift, Color color, int segments, int rings,
                               const char* name) {
    segments = AtLeast(segments, 3);
    // An odd count is raised to even, 5 to 6 for instance, so that one ring lies exactly on the
    // equator, where a capsule is split.
    rings = AtLeast(rings + (rings % 2), 2);
    Builder b{{}, {}, color};
    std::vector<std::pair<float, float>> lats;  // (angle from north, y offset)
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * r / rings;
        // The equator is listed twice, once raised and once lowered, and the row between the two
        // copies is the straight wall. A capsule of 12 rings thus has 14 latitudes and 13 rows.
        // With no lift the shape is a plain sphere.
        if (lift > 0 && r == rings / 2) {
            lats.push_back({phi, lift});
            lats.push_back({phi, -lift});
        } else {
            lats.push_back({phi, r < rings / 2 ? lift : -lift});
        }
    }
    const float totalHalf = radius + lift;
    uint32_t first = uint32_t(b.v.size());
    for (auto [phi, off] : lats)
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * kPi * s / segments;
            glm::vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            glm::vec3 p = n * radius + glm::vec3(0, off, 0);
            b.Add(p, n, {float(s) / segments, totalHalf > 0 ? 0.5f + 0.5f * p.y / totalHalf : 0.5f});
        }
    int rows = int(lats.size()) - 1;
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = first + r * (segments + 1) + s;
            uint32_t c = a + segments + 1;
            // At a pole the whole ring falls on one point, so one triangle of each cell there has
            // no area and is skipped. A sphere of 24 segments and 16 rings has 768 - 48 = 720
            // triangles.
            if (r != 0) b.Tri(a, a + 1, c + 1);
            if (r != rows - 1) b.Tri(a, c + 1, c);
        }
    return b.Finish(name);
}
}  // namespace

std::unique_ptr<Mesh> Mesh::Sphere(float radius, Color color, int segments, int rings) {
    return Spheroid(radius, 0.0f, color, segments, rings, "Sphere");
}

std::unique_ptr<Mesh> Mesh::Capsule(float radius, float height, Color color, int segments, int rings) {
    // The height includes both round ends: height 2 with radius 0.5 lifts each half by 0.5. A
    // height below the diameter gives a sphere.
    float lift = std::max(0.0f, height * 0.5f - radius);
    return Spheroid(radius, lift, color, segments, rings, "Capsule");
}

std::unique_ptr<Mesh> Mesh::Torus(float radius, float tubeRadius, Color color, int segments,
                                  int tubeSegments) {
    segments = AtLeast(segments, 3);
    tubeSegments = AtLeast(tubeSegments, 3);
    Builder b{{}, {}, color};
    for (int s = 0; s <= segments; ++s) {
        float th = 2 * kPi * s / segments;
        glm::vec3 dir(std::cos(th), 0, std::sin(th));
        for (int t = 0; t <= tubeSegments; ++t) {
            float ph = 2 * kPi * t / tubeSegments;
            // Starts at the outer edge of the tube and turns through its top. The normal is the
            // unit direction from the tube's centre line, so scaling it by the tube radius also
            // gives the position.
            glm::vec3 n = dir * std::cos(ph) + glm::vec3(0, std::sin(ph), 0);
            b.Add(dir * radius + n * tubeRadius, n, {float(s) / segments, float(t) / tubeSegments});
        }
    }
    // Each step around the ring is a grid row and each step around the tube a column, matching the
    // order in which the loops added the vertices.
    b.Grid(0, tubeSegments, segments);
    return b.Finish("Torus");
}

// Turns a profile of (radius, y) points around the y axis. The profile should run from bottom to
// top: the normals then point outwards, and the first point's cap faces down while the last one's
// faces up.
std::unique_ptr<Mesh> Mesh::Lathe(const std::vector<glm::vec2>& profile, Color color, int segments) {
    if (profile.size() < 2) throw std::invalid_argument("lathe: a profile needs at least two points");
    segments = AtLeast(segments, 3);
    Builder b{{}, {}, color};
    const size_t n = profile.size();
    float length = 0;
    std::vector<float> along(n, 0.0f);
    // Running length along the profile, used for v. Points (0.5, 0), (0.5, 1) and (0, 1) give 0, 1
    // and 1.5, so v is 0, 0.667 and 1.
    for (size_t k = 1; k < n; ++k) along[k] = length += glm::length(profile[k] - profile[k - 1]);
    for (size_t k = 0; k < n; ++k) {
        // The direction between the two neighbouring points gives a smooth normal. Listing a point
        // twice makes a hard edge, since each copy then sees only the segment on its own side. If
        // the neighbours coincide, the normal points straight out instead of normalising a zero
        // vector.
        glm::vec2 t = profile[std::min(k + 1, n - 1)] - profile[k == 0 ? 0 : k - 1];
        glm::vec2 pn = glm::length(t) > 0 ? glm::normalize(glm::vec2(t.y, -t.x)) : glm::vec2(1, 0);
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * kPi * s / segments;
            float c = std::cos(th), sn = std::sin(th);
            // A negative radius is treated as lying on the axis.
            float rr = std::max(0.0f, profile[k].x);
            b.Add({rr * c, profile[k].y, rr * sn}, glm::normalize(glm::vec3(pn.x * c, pn.y, pn.x * sn)),
                  {float(s) / segments, length > 0 ? along[k] / length : 0.0f});
        }
    }
    b.Grid(0, segments, int(n) - 1);
    Cap(b, profile.front().x, profile.front().y, -1, segments);
    Cap(b, profile.back().x, profile.back().y, 1, segments);
    return b.Finish("Lathe");
}

// A single rectangle in the xz plane, centred on the origin and facing up; it has no back side.
std::unique_ptr<Mesh> Mesh::Plane(glm::vec2 size, Color color) {
    Builder b{{}, {}, color};
    glm::vec2 h = size * 0.5f;
    glm::vec3 n(0, 1, 0);
    uint32_t a = b.Add({-h.x, 0, -h.y}, n, {0, 0});
    b.Add({h.x, 0, -h.y}, n, {1, 0});
    b.Add({h.x, 0, h.y}, n, {1, 1});
    b.Add({-h.x, 0, h.y}, n, {0, 1});
    b.QuadIdx(a, a + 1, a + 2, a + 3);
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> Mesh::Quad(glm::vec2 size, Color color) {
    Builder b{{}, {}, color};
    glm::vec2 h = size * 0.5f;
    // Faces -z, towards a viewer who looks along +z.
    glm::vec3 n(0, 0, -1);
    uint32_t a = b.Add({-h.x, -h.y, 0}, n, {0, 0});
    b.Add({h.x, -h.y, 0}, n, {1, 0});
    b.Add({h.x, h.y, 0}, n, {1, 1});
    b.Add({-h.x, h.y, 0}, n, {0, 1});
    b.QuadIdx(a, a + 1, a + 2, a + 3);
    return b.Finish("Quad");
}

// ---- authored meshes ----

namespace {
// `where` is the field ("parts[2]"), so a validator can point at it.
[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what) {
    // Being marked as not returning, this lets functions with a result end in a failure without a
    // dummy return value.
    throw AuthoredDataError(source, "", where, what);
}

// Sizes, positions and angles of a part; far beyond any prop, and small enough that products of them
// stay finite in single precision.
constexpr double kMaxMagnitude = 1.0e4;
// Segment counts: a ring of 256 is smoother than any screen shows, and a 256 x 256 sphere is 66k vertices.
constexpr int kMaxSegments = 256;
// One mesh file's vertices, over all its parts (40 MB of vertex data).
constexpr size_t kMaxVertices = size_t(1) << 20;
// Together with the segment limit this bounds one lathe before it is built: 1024 points times 257
// columns is 263,168 side vertices, about a quarter of what a mesh may hold.
constexpr size_t kMaxProfilePoints = 1024;

float Bounded(const nlohmann::json& v, const std::string& source, const std::string& where, const char* key,
              const char* form) {
    if (!v.is_number()) Fail(source, where, std::string("'") + key + "' must be " + form);
    const double d = v.get<double>();
    // Written as a negated range test so that NaN fails as well. The check runs on the double,
    // before narrowing to float.
    if (!(d >= -kMaxMagnitude && d <= kMaxMagnitude))
        Fail(source, where, std::string("'") + key + "' must be between -10000 and 10000");
    return float(d);
}

float Num(const nlohmann::json& p, const char* key, float fallback, const std::string& source,
          const std::string& where) {
    auto it = p.find(key);
    // Only a missing key takes the fallback; a key that is present with null or a string is an
    // error.
    if (it == p.end()) return fallback;
    return Bounded(*it, source, where, key, "a number");
}

// A whole number of segments in [minimum, kMaxSegments]; the float form (24.0) is accepted.
int Segments(const nlohmann::json& p, const char* key, int fallback, int minimum, const std::string& source,
             const std::string& where) {
    auto it = p.find(key);
    if (it == p.end()) return fallback;
    // Anything that is not a number becomes -1, below every minimum used here, so one test rejects
    // it. The range is tested before the conversion to int, which keeps that conversion in range;
    // 24.0 passes and 24.5 does not.
    const double d = it->is_number() ? it->get<double>() : -1.0;
    if (!(d >= minimum && d <= kMaxSegments) || d != double(int(d)))
        Fail(source, where,
             std::string("'") + key + "' must be a whole number from " + std::to_string(minimum) + " to " +
                 std::to_string(kMaxSegments));
    return int(d);
}

glm::vec3 Vec3(const nlohmann::json& p, const char* key, glm::vec3 fallback, const std::string& source,
               const std::string& where) {
    auto it = p.find(key);
    if (it == p.end()) return fallback;
    // A single number fills all three components, so a scale of 2 means (2, 2, 2).
    if (it->is_number()) return glm::vec3(Bounded(*it, source, where, key, "[x, y, z]"));
    if (!it->is_array() || it->size() != 3)
        Fail(source, where, std::string("'") + key + "' must be [x, y, z]");
    return {Bounded((*it)[0], source, where, key, "[x, y, z]"),
            Bounded((*it)[1], source, where, key, "[x, y, z]"),
            Bounded((*it)[2], source, where, key, "[x, y, z]")};
}

Color ColorField(const nlohmann::json& p, const std::string& source, const std::string& where) {
    auto it = p.find("color");
    if (it == p.end()) return Color::White();
    if (it->is_string())
        if (auto c = Color::FromHex(it->get<std::string>())) return *c;
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        // Three components leave alpha at 1.
        float f[4] = {1, 1, 1, 1};
        for (size_t k = 0; k < it->size(); ++k) {
            const auto& c = (*it)[k];
            if (!c.is_number() || !(c.get<double>() >= 0.0 && c.get<double>() <= 1.0))
                Fail(source, where, "'color' must be \"#RRGGBB[AA]\" or [r, g, b, a] from 0 to 1");
            f[k] = c.get<float>();
        }
        return {f[0], f[1], f[2], f[3]};
    }
    Fail(source, where, "'color' must be \"#RRGGBB[AA]\" or [r, g, b, a]");
}

// A lighter copy keeps curves at this share of their segments, never below the floor given per kind.
constexpr float kLighterDetail = 0.5f;
// The lighter copy is kept when it has at most this share of the full mesh's triangles.
constexpr float kLighterWorthIt = 0.75f;
// Meshes below this many triangles are light already.
constexpr size_t kLighterMinTriangles = 200;

// `detail` 1 builds the part as authored; below 1 it scales the segment counts down, keeping at least
// `floor` (or the authored count, when that is lower).
std::unique_ptr<Mesh> Part(const nlohmann::json& p, const std::string& source, const std::string& where,
                           float detail) {
    if (!p.is_object()) Fail(source, where, "a part must be an object");
    auto shapeIt = p.find("shape");
    if (shapeIt == p.end() || !shapeIt->is_string()) Fail(source, where, "missing 'shape'");
    const std::string shape = shapeIt->get<std::string>();
    const Color color = ColorField(p, source, where);
    auto num = [&](const char* k, float d) { return Num(p, k, d, source, where); };
    // Lowers a count for the lighter copy without going under the floor: at half detail with a
    // floor of 8, 24 becomes 12, 10 becomes 8, and an authored 6 stays 6.
    auto seg = [&](const char* k, int d, int minimum = 3, int floor = 8) {
        const int n = Segments(p, k, d, minimum, source, where);
        if (detail >= 1.0f || n <= floor) return n;
        return std::max(floor, int(std::lround(float(n) * detail)));
    };
    // Turned shapes keep their count around the axis: labels and bands sit a few thousandths outside
    // the body they wrap, and coarser rings of both would let the body show through.
    auto around = [&](const char* k, int d) { return Segments(p, k, d, 3, source, where); };
    if (shape == "box") return Mesh::Box(Vec3(p, "size", glm::vec3(1), source, where), color);
    if (shape == "roundedBox")
        return Mesh::RoundedBox(Vec3(p, "size", glm::vec3(1), source, where), num("radius", 0.1f), color,
                                seg("segments", 4, 1, 2));
    if (shape == "cylinder") {
        float r = num("radius", 0.5f);
        // The plain radius is the default for both ends, and either end can override it, which
        // also allows tapered shapes.
        return Mesh::Frustum(num("radiusBottom", r), num("radiusTop", r), num("height", 1.0f), color,
                             around("segments", 24));
    }
    if (shape == "cone")
        return Mesh::Cone(num("radius", 0.5f), num("height", 1.0f), color, around("segments", 24));
    if (shape == "sphere")
        return Mesh::Sphere(num("radius", 0.5f), color, seg("segments", 24), seg("rings", 16, 2, 4));
    if (shape == "capsule")
        return Mesh::Capsule(num("radius", 0.5f), num("height", 2.0f), color, seg("segments", 24),
                             seg("rings", 12, 2, 2));
    if (shape == "torus")
        return Mesh::Torus(num("radius", 0.5f), num("tubeRadius", 0.15f), color, seg("segments", 32),
                           seg("tubeSegments", 12, 3, 6));
    if (shape == "plane") {
        glm::vec3 s = Vec3(p, "size", glm::vec3(1), source, where);
        // The size is read as three components here too; a plane uses x and z, a quad x and y.
        return Mesh::Plane({s.x, s.z}, color);
    }
    if (shape == "quad") {
        glm::vec3 s = Vec3(p, "size", glm::vec3(1), source, where);
        return Mesh::Quad({s.x, s.y}, color);
    }
    if (shape == "lathe") {
        auto prof = p.find("profile");
        if (prof == p.end() || !prof->is_array() || prof->size() < 2 || prof->size() > kMaxProfilePoints)
            Fail(source, where, "'profile' must list from 2 to 1024 [radius, y] points");
        std::vector<glm::vec2> pts;
        for (auto& pt : *prof) {
            if (!pt.is_array() || pt.size() != 2) Fail(source, where, "'profile' points must be [radius, y]");
            pts.push_back({Bounded(pt[0], source, where, "profile", "[radius, y]"),
                           Bounded(pt[1], source, where, "profile", "[radius, y]")});
        }
        return Mesh::Lathe(pts, color, around("segments", 24));
    }
    Fail(source, where, "unknown shape '" + shape + "'");
}
}  // namespace

// Builds each part, then appends them into one mesh named after the source. The result depends
// only on the parts and the detail, which EnsureVertices relies on when it calls this again for
// dropped vertices.
std::unique_ptr<Mesh> Mesh::FromParts(const nlohmann::json& parts, const std::string& source, float detail) {
    // Every part is built before any is placed, so the mesh is sized once and its bounds found once:
    // merging them one by one copied the mesh so far and walked it again for each part.
    std::vector<std::pair<std::unique_ptr<Mesh>, glm::mat4>> built;
    built.reserve(parts.size());
    size_t vertices = 0, indices = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        const auto& p = parts[k];
        const std::string where = "parts[" + std::to_string(k) + "]";
        auto part = Part(p, source, where, detail);
        // Together these lines scale a part first, then rotate it, then move it, so the position
        // is not affected by the part's own scale. Angles are in degrees and turn about x, then y,
        // then z.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), Vec3(p, "position", glm::vec3(0), source, where));
        m *= glm::mat4_cast(glm::quat(glm::radians(Vec3(p, "rotation", glm::vec3(0), source, where))));
        m = glm::scale(m, Vec3(p, "scale", glm::vec3(1), source, where));
        // Tested before the part is kept, so the total stays within the limit and well inside
        // 32-bit indices.
        if (vertices + part->_vertices.size() > kMaxVertices)
            Fail(source, where,
                 "the mesh would have more than " + std::to_string(kMaxVertices) + " vertices");
        vertices += part->_vertices.size();
        indices += part->_indices.size();
        built.emplace_back(std::move(part), m);
    }
    auto mesh = std::make_unique<Mesh>(source);
    mesh->_vertices.reserve(vertices);
    mesh->_indices.reserve(indices);
    for (auto& [part, m] : built) mesh->Append(*part, m, Color::White());
    // Append leaves the count alone, and it must be right before a parts list is attached:
    // EnsureVertices takes a difference between count and vector size as a sign that the vertices
    // were dropped.
    mesh->_vertexCount = mesh->_vertices.size();
    mesh->RecalculateBounds();
    return mesh;
}

// Accepts either a bare list of parts or an object with a "parts" list. The result holds no
// vertices until something asks for them.
std::unique_ptr<Mesh> Mesh::FromJson(const nlohmann::json& j, const std::string& source) {
    const nlohmann::json* parts = nullptr;
    if (j.is_array())
        parts = &j;
    else if (j.is_object() && j.contains("parts"))
        parts = &j["parts"];
    if (!parts || !parts->is_array() || parts->empty())
        Fail(source, "parts", "a mesh needs a non-empty 'parts' list");
    auto mesh = FromParts(*parts, source, 1.0f);
    // One unchangeable copy of the list serves both the full mesh and its lighter copy,
    // independent of the caller's JSON.
    auto kept = std::make_shared<const nlohmann::json>(*parts);
    mesh->_parts = kept;
    if (mesh->triangleCount() >= kLighterMinTriangles) {
        std::shared_ptr<Mesh> lighter = FromParts(*parts, source, kLighterDetail);
        // The bounds stay the full mesh's, so either copy culls and places its shadow the same way.
        lighter->_bounds = mesh->_bounds;
        // Turned shapes keep their counts, so a mesh of three 24-segment cylinders has 288
        // triangles in both versions and gets no lighter copy. A default sphere goes from 720 to
        // 168 and does.
        if (float(lighter->triangleCount()) <= kLighterWorthIt * float(mesh->triangleCount())) {
            lighter->_parts = kept;
            // Must match the detail the copy was built with, or a later rebuild gives other counts
            // and EnsureVertices throws.
            lighter->_detail = kLighterDetail;
            lighter->DropVertices();
            mesh->_lighter = std::move(lighter);
        }
    }
    mesh->DropVertices();
    return mesh;
}

void Mesh::EnsureVertices() const {
    // Meshes without a parts list hold their vertices permanently, so there is nothing to rebuild.
    // That also ends the recursion, since the mesh FromParts is building has no parts list yet.
    if (!_parts || _vertices.size() == _vertexCount) return;
    // The same parts at the same detail build the same geometry: only the vertices are taken.
    std::unique_ptr<Mesh> built = FromParts(*_parts, _name, _detail);
    // The indices were kept from the first build, so vertices from a different build would be
    // joined wrongly; a mismatch in either count stops here.
    if (built->_vertices.size() != _vertexCount || built->_indices.size() != _indices.size())
        throw std::logic_error("mesh '" + _name + "': its parts built different geometry again");
    _vertices = std::move(built->_vertices);
}

void Mesh::DropVertices() {
    // Swapping with an empty vector releases the memory, which clear() would keep reserved.
    // Without a parts list the vertices could not be recovered, so they stay.
    if (_parts) std::vector<Vertex>().swap(_vertices);
}

std::shared_ptr<Mesh> Mesh::Builtin(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    // Held while building as well, so two threads asking for the same primitive get one shared
    // mesh. Changing that mesh changes it for everyone who asked for the path.
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::unique_ptr<Mesh> m;
    if (path == "Builtin/Cube")
        m = Box(glm::vec3(1));
    else if (path == "Builtin/Sphere")
        m = Sphere(0.5f);
    else if (path == "Builtin/Cylinder")
        m = Cylinder(0.5f, 1.0f);
    else if (path == "Builtin/Cone")
        m = Cone(0.5f, 1.0f);
    else if (path == "Builtin/Capsule")
        m = Capsule(0.5f, 2.0f);
    else if (path == "Builtin/Torus")
        m = Torus(0.4f, 0.1f);
    else if (path == "Builtin/Plane")
        m = Plane(glm::vec2(1));
    else if (path == "Builtin/Quad")
        m = Quad(glm::vec2(1));
    else
        return nullptr;
    m->_name = path;
    std::shared_ptr<Mesh> shared = std::move(m);
    cache[path] = shared;
    return shared;
}

// ---- GL ----

void Mesh::BindGL() {
    if (_vao && !GLContext::IsCurrent(_glGeneration)) {
        // The old names are dropped without deleting them, since in the new context they could
        // refer to other objects.
        _vao = _vbo = _ebo = 0;  // names of a context that is gone
        _dirty = true;
    }
    if (!_vao) {
        _glGeneration = GLContext::generation();
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ebo);
        // The vertex array must be bound first: it records the element buffer binding and, with
        // each attribute pointer, the array buffer bound at that moment. Later binds then need
        // only the vertex array.
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        // Normalised, so byte 255 reaches the shader as 1.0. The attribute locations 0 to 3 must
        // agree with the shaders' inputs.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(Vertex, color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
    } else {
        glBindVertexArray(_vao);
    }
    // Runs after the vertex array is bound, so binding the element buffer below lands in this
    // mesh's own array. On return the vertex array is still bound, ready for drawing.
    if (_dirty) {
        EnsureVertices();
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_indices.size() * sizeof(uint32_t)), _indices.data(),
                     GL_STATIC_DRAW);
        _dirty = false;
        // The GPU has its copy now; a mesh with a parts list can rebuild its own if it is needed
        // again.
        DropVertices();
    }
}

void Mesh::ReleaseGL() {
    if (_vao && GLContext::IsCurrent(_glGeneration)) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ebo);
    }
    _vao = _vbo = _ebo = 0;
    // The next BindGL creates new buffers and has to fill them.
    _dirty = true;
}

// Meshes load from "<path>.json" under assets/ (see FromJson); "Builtin/..." names the primitives.
namespace {
// The variable exists so that its initialiser runs during static initialisation and registers the
// loader and the asset kind.
const bool registered = [] {
    Resources::RegisterLoader<Mesh>([](const std::string& path) -> std::shared_ptr<Mesh> {
        // Primitives are tried first, so a file cannot replace one. A path that is neither a
        // primitive nor a file gives null, while a file with bad content throws.
        if (auto builtin = Mesh::Builtin(path)) return builtin;
        auto file = Resources::FindFile(path, ".json");
        if (!file) return nullptr;
        std::ifstream in(*file);
        // The last argument turns parse exceptions off; bad input comes back as a discarded value
        // and is reported below with the file's name.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) throw AuthoredDataError(*file, "", "", "not valid JSON");
        std::shared_ptr<Mesh> m = Mesh::FromJson(j, *file);
        return m;
    });
    AssetValidator::RegisterKind<Mesh>("Meshes/", ".json", "mesh");
    return true;
}();
}  // namespace

}  // namespace Engine
