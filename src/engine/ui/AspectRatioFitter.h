#pragma once
#include <glm/vec2.hpp>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Engine {

// Keeps its rectangle at a width-to-height ratio during layout: width decides height, height decides
// width, or the rectangle fits inside / covers its parent.
class AspectRatioFitter : public Component {
public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4
    };

    void Bind(FieldBinder& b);
    AspectMode aspectMode() const { return _mode; }
    void SetAspectMode(AspectMode m) { _mode = m; }
    float aspectRatio() const { return _ratio; }
    void SetAspectRatio(float r) {
        if (r > 0) _ratio = r;
    }
    // Adjusts the rectangle's size for a parent of the given size (layout calls this).
    void Apply(RectTransform& rect, glm::vec2 parentSize) const;

private:
    AspectMode _mode = AspectMode::None;
    float _ratio = 1.0f;
};

}  // namespace Engine
