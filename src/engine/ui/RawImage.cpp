/*
 * Draws one quad over the component's rectangle, textured from either a texture or a render
 * texture. Setting a non-null source drops the other kind, and Populate turns the remaining one
 * into UVs for the UI mesh.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"

namespace Engine {

void RawImage::Bind(FieldBinder& b) {
    Graphic::Bind(b);
    b.Asset("texture", _texture);
    b.Optional("uvRect", _uvRect);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    if (_texture) _renderTexture.reset(), _target = nullptr;
    SetDirty();
}

void RawImage::SetRenderTexture(std::shared_ptr<RenderTexture> target) {
    _renderTexture = std::move(target);
    // Populate reads only _target; _renderTexture just holds ownership and stays empty in the
    // plain-pointer form.
    _target = _renderTexture.get();
    if (_target) _texture.reset();
    SetDirty();
}

void RawImage::SetRenderTexture(RenderTexture* target) {
    _renderTexture.reset();
    _target = target;
    if (_target) _texture.reset();
    SetDirty();
}

void RawImage::SetUvRect(glm::vec4 r) {
    if (r != _uvRect) _uvRect = r, SetDirty();
}

void RawImage::Populate(UiMesh& mesh) {
    const UiRect& r = rectTransform().rect();
    if (r.size.x <= 0 || r.size.y <= 0) return;
    glm::vec2 uv0(_uvRect.x, _uvRect.y), uv1(_uvRect.x + _uvRect.z, _uvRect.y + _uvRect.w);
    UiTextureRef tex;
    if (_target) {
        tex.renderTexture = _target;  // GL rows: v = 0 is already the picture's bottom
    } else if (_texture) {
        tex.texture = _texture.get();  // image rows run top to bottom
        // For uvRect (0, 0, 1, 0.25), the picture's bottom quarter, v runs from 1 to 0.75, which
        // are the image's last rows.
        uv0.y = 1 - uv0.y;
        uv1.y = 1 - uv1.y;
    }
    mesh.Quad(tex, r.min(), r.max(), uv0, uv1, PackColor(_color));
}

SHELFMATCH_COMPONENT(Engine::RawImage);

}  // namespace Engine
