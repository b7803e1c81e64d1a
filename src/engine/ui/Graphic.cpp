/*
 * Keeps a graphic's triangles cached and rebuilds them on demand. SetColor and Bind only raise a
 * dirty flag; Mesh then compares the rectangle and canvas scale with those of the last build and,
 * on a difference, clears the mesh and has the subclass's Populate refill it. Populate adds shapes
 * through Quad and Triangle, which merge neighbours with the same texture into one draw range.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

uint32_t PackColor(const Color& c) {
    // Adding 0.5 rounds to the nearest step instead of truncating: 0.5 gives 127.5 + 0.5 = 128.
    auto b = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void UiMesh::Begin(const UiTextureRef& tex, uint32_t n) {
    // Must run before the vertices are appended, since a new range starts at the current vertex
    // count.
    if (ranges.empty() || !(ranges.back().texture == tex))
        ranges.push_back({tex, uint32_t(vertices.size()), 0});
    ranges.back().count += n;
}

void UiMesh::Quad(const UiTextureRef& tex, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
                  uint32_t color) {
    Begin(tex, 6);
    UiVertex a{p0, uv0, color}, b{{p1.x, p0.y}, {uv1.x, uv0.y}, color}, c{p1, uv1, color},
        d{{p0.x, p1.y}, {uv0.x, uv1.y}, color};
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

void UiMesh::Triangle(const UiTextureRef& tex, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    Begin(tex, 3);
    vertices.insert(vertices.end(), {a, b, c});
}

Graphic::Graphic() {
    _mesh.vertices.reserve(6);
    _mesh.ranges.reserve(1);
}

void Graphic::Bind(FieldBinder& b) {
    b.Optional("color", _color);
    b.Optional("raycastTarget", raycastTarget);
    _dirty = true;
}

void Graphic::SetColor(const Color& c) {
    if (c == _color) return;
    _color = c;
    _dirty = true;
}

RectTransform& Graphic::rectTransform() const {
    if (!_rect) {
        _rect = gameObject().GetComponent<RectTransform>();
        if (!_rect) _rect = &const_cast<SceneObject&>(gameObject()).AddComponent<RectTransform>();
    }
    return *_rect;
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the root and keeps the last hit, so the topmost canvas wins when
    // canvases are nested.
    for (SceneObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

const UiMesh& Graphic::Mesh() {
    const UiRect& r = rectTransform().rect();
    Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : 1.0f;
    // The mesh is in pivot-relative units: a new size or pivot both move its corners.
    if (_dirty || r.size != _builtSize || r.position != _builtOrigin || scale != _builtScale) {
        _mesh.Clear();
        Populate(_mesh);
        _builtSize = r.size;
        _builtOrigin = r.position;
        _builtScale = scale;
        _dirty = false;
    }
    return _mesh;
}

bool Graphic::Raycast(glm::vec2 screen) const {
    return rectTransform().ContainsScreenPoint(screen);
}

}  // namespace Engine
