#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Fwd.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// What a run of UI triangles samples: a texture, a render texture's colour, a glyph page, or nothing
// (plain white).
struct UiTextureRef {
    Texture* texture = nullptr;
    RenderTexture* renderTexture = nullptr;
    GlyphPage* glyphs = nullptr;
    bool operator==(const UiTextureRef&) const = default;
};

struct UiVertex {
    glm::vec2 position;  // local units (in a graphic's mesh) or pixels (in the frame batch)
    glm::vec2 uv;
    uint32_t color;  // RGBA8, red in the lowest byte
};

struct UiDrawRange {
    UiTextureRef texture;
    uint32_t first = 0, count = 0;
};

// A graphic's triangles in its local units; rebuilt only when the graphic or its size changes.
class UiMesh {
public:
    void Clear() {
        vertices.clear();
        ranges.clear();
    }
    // Appends a quad (two triangles), lower-left corner first; uv0/uv1 are the lower-left and upper-right.
    void Quad(const UiTextureRef& tex, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
              uint32_t color);
    void Triangle(const UiTextureRef& tex, const UiVertex& a, const UiVertex& b, const UiVertex& c);
    std::vector<UiVertex> vertices;
    std::vector<UiDrawRange> ranges;

private:
    void Begin(const UiTextureRef& tex, uint32_t n);
};

uint32_t PackColor(const Color& c);

// Base of everything drawn on a canvas. The colour multiplies the graphic's own colours; the tint is a
// second multiplier owned by widgets (a button's pressed colour) so the authored colour is kept.
// raycastTarget makes the graphic catch the pointer (even when fully transparent).
class Graphic : public Component {
public:
    Graphic();
    void Bind(FieldBinder& b);

    const Color& color() const { return _color; }
    void SetColor(const Color& c);
    const Color& tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // The canvas this graphic draws on (the nearest root canvas above it), or nullptr.
    Canvas* canvas() const;
    // Marks the mesh for rebuilding before the next draw.
    void SetDirty() { _dirty = true; }

    // The mesh in local units, rebuilt first if the graphic or its rectangle changed.
    const UiMesh& Mesh();
    // Whether a screen point hits this graphic (its rectangle, by default).
    virtual bool Raycast(glm::vec2 screen) const;

protected:
    virtual void Populate(UiMesh& mesh) = 0;

    Color _color = Color::White();
    Color _tint = Color::White();

private:
    UiMesh _mesh;
    mutable RectTransform* _rect = nullptr;
    glm::vec2 _builtSize{-1.0f};
    glm::vec2 _builtOrigin{0.0f};
    float _builtScale = -1.0f;
    bool _dirty = true;
};

}  // namespace Engine
