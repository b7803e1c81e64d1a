/*
 * Turns anchors, pivot, offsets and size into a local rectangle and a Transform position, working
 * from parent to child because each child is placed inside the rectangle its parent has just
 * stored. The screen queries go the other way: they combine that stored rectangle with the current
 * world matrix, so field changes show up in them only after a layout pass.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::Bind(FieldBinder& b) {
    b.Optional("anchorMin", anchorMin);
    b.Optional("anchorMax", anchorMax);
    b.Optional("pivot", pivot);
    b.Optional("anchoredPosition", anchoredPosition);
    b.Optional("sizeDelta", sizeDelta);
    // Offsets may be authored instead of position and size (stretched panels).
    glm::vec2 omin = offsetMin(), omax = offsetMax();
    // The offsets depend on the anchored position, size and pivot, so those are bound first. Only
    // offsets actually present are applied, which leaves an authored size alone.
    bool hasMin = b.Raw("offsetMin") != nullptr, hasMax = b.Raw("offsetMax") != nullptr;
    b.Optional("offsetMin", omin);
    b.Optional("offsetMax", omax);
    if (hasMin) SetOffsetMin(omin);
    if (hasMax) SetOffsetMax(omax);
}

// Moves the lower-left corner and leaves offsetMax as it was. With pivot 0.5, size 100 and
// position 0, changing the offset from -50 to -30 gives size 80 and position 10, so the upper
// corner stays at 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::Layout(const UiRect& parentRect) {
    // The fitter runs before the anchors and size are read, so whatever it changes counts in this
    // same pass.
    if (auto* fitter = gameObject().GetComponent<AspectRatioFitter>())
        if (fitter->enabled()) fitter->Apply(*this, parentRect.size);
    glm::vec2 a0 = parentRect.position + anchorMin * parentRect.size;
    glm::vec2 a1 = parentRect.position + anchorMax * parentRect.size;
    glm::vec2 size = (a1 - a0) + sizeDelta;
    // For a parent spanning -100 to 100, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the size is
    // 180, the pivot lands at 0 and the local rectangle starts at -90.
    glm::vec2 pivotPos = a0 + (a1 - a0) * pivot + anchoredPosition;
    _rect.size = size;
    _rect.position = -pivot * size;
    auto& t = transform();
    const glm::vec3& lp = t.localPosition();
    if (lp.x != pivotPos.x || lp.y != pivotPos.y) t.SetLocalPosition({pivotPos.x, pivotPos.y, lp.z});
    for (auto& child : gameObject().children()) {
        // Skipped children keep the rectangle from their last pass until a later layout reaches
        // them while active.
        if (!child->activeSelf() || child->isDestroyed()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) rt->Layout(_rect);
    }
}

void RectTransform::ForceUpdate() {
    if (auto* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        canvas->UpdateLayout();
        return;
    }
    if (SceneObject* p = gameObject().parent())
        if (auto* prt = p->GetComponent<RectTransform>()) {
            Layout(prt->_rect);
            return;
        }
    Layout(_rect);
}

UiRect RectTransform::ScreenRect() const {
    glm::mat4 m = transform().WorldMatrix();
    // The bounds start inverted so that the first corner replaces both.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 4; ++i) {
        // The two bits of i pick the corner: 0 is lower-left, 1 lower-right, 2 upper-left, 3
        // upper-right.
        glm::vec2 c = _rect.position + _rect.size * glm::vec2(i & 1, i >> 1);
        glm::vec4 w = m * glm::vec4(c, 0.0f, 1.0f);
        lo = glm::min(lo, glm::vec2(w));
        hi = glm::max(hi, glm::vec2(w));
    }
    return {lo, hi - lo};
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    glm::mat4 m = transform().WorldMatrix();
    // Only the xy plane matters: solve the 2x2 part so a zero z scale cannot break the inverse.
    glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
    float det = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(a) * (screen - glm::vec2(m[3]));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    return ScreenToLocal(screen, local) && _rect.Contains(local);
}

glm::vec2 RectTransform::ScreenPosition() const {
    return glm::vec2(transform().WorldMatrix()[3]);
}

void RectTransform::SetScreenPosition(glm::vec2 screen) {
    glm::vec2 delta = screen - ScreenPosition();
    SceneObject* p = gameObject().parent();
    if (p) {
        glm::mat4 m = p->transform().WorldMatrix();
        glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
        if (std::abs(glm::determinant(a)) > 1e-12f) delta = glm::inverse(a) * delta;
    }
    // Both positions are in parent units, hence the conversion above. Writing the Transform too
    // makes ScreenPosition correct at once, without waiting for Layout.
    anchoredPosition += delta;
    const glm::vec3& lp = transform().localPosition();
    transform().SetLocalPosition({lp.x + delta.x, lp.y + delta.y, lp.z});
}

SHELFMATCH_COMPONENT(Engine::RectTransform);

}  // namespace Engine
