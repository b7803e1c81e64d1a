#pragma once
#include <glm/vec4.hpp>
#include <memory>

#include "engine/ui/Graphic.h"

namespace Engine {

// A whole texture or a render texture's picture (a camera's live view) in its rectangle.
// uvRect picks the part shown: x, y, width, height in 0..1 with y from the picture's bottom.
// A render texture is blended as premultiplied alpha (its camera drew over a transparent clear).
class RawImage : public Graphic {
public:
    void Bind(FieldBinder& b);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    RenderTexture* renderTexture() const { return _target; }
    // Shows the render texture (drawn each frame by whatever camera targets it); replaces the texture.
    // The shared form keeps it alive; with the plain pointer the caller owns it and clears it here
    // (SetRenderTexture(nullptr)) before releasing it.
    void SetRenderTexture(std::shared_ptr<RenderTexture> target);
    void SetRenderTexture(RenderTexture* target);
    const glm::vec4& uvRect() const { return _uvRect; }
    void SetUvRect(glm::vec4 r);

protected:
    void Populate(UiMesh& mesh) override;

private:
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<RenderTexture> _renderTexture;
    RenderTexture* _target = nullptr;
    glm::vec4 _uvRect{0, 0, 1, 1};
};

}  // namespace Engine
