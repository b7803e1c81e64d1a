/*
 * Rewrites a rectangle's size, and in the two parent modes its anchors, so that width over height
 * equals the bound ratio.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void AspectRatioFitter::Bind(FieldBinder& b) {
    b.Optional("aspectMode", _mode);
    b.Optional("aspectRatio", _ratio);
    // The negated test also refuses NaN, which a plain comparison with zero would let through.
    if (!(_ratio > 0)) b.Fail("aspectRatio", "must be positive");
}

void AspectRatioFitter::Apply(RectTransform& rt, glm::vec2 parent) const {
    const glm::vec2 span = (rt.anchorMax - rt.anchorMin) * parent;
    switch (_mode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight: {
            // sizeDelta is the size beyond the anchor span: span 100 x 50, sizeDelta.x 100 and
            // ratio 2 give width 200, height 100 and sizeDelta.y 50.
            float w = span.x + rt.sizeDelta.x;
            rt.sizeDelta.y = w / _ratio - span.y;
            return;
        }
        case AspectMode::HeightControlsWidth: {
            float h = span.y + rt.sizeDelta.y;
            rt.sizeDelta.x = h * _ratio - span.x;
            return;
        }
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            rt.anchorMin = {0, 0};
            rt.anchorMax = {1, 1};
            rt.anchoredPosition = {0, 0};
            glm::vec2 size(parent.x, parent.x / _ratio);
            bool tooTall = size.y > parent.y;
            // Parent 200 x 100 with ratio 1 starts as 200 x 200, too tall: FitInParent switches to
            // 100 x 100, EnvelopeParent keeps it.
            if ((_mode == AspectMode::FitInParent) == tooTall) size = {parent.y * _ratio, parent.y};
            rt.sizeDelta = size - parent;
            return;
        }
    }
}

SHELFMATCH_COMPONENT(Engine::AspectRatioFitter);

}  // namespace Engine
