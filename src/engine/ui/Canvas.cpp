/*
 * Keeps a list of enabled canvases, fits each root canvas to the screen and lays out the
 * rectangles under it. A layout pass recomputes the scale factor first, since the rectangle's size
 * and the transform's scale both come from it, and runs Layout last. The list holds plain pointers
 * it does not own, so a canvas must leave it when disabled or destroyed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> v = [] {
        std::vector<Canvas*> r;
        r.reserve(32);
        return r;
    }();
    return v;
}
}  // namespace

void Canvas::Bind(FieldBinder& b) {
    b.Optional("scaleMode", scaleMode);
    b.Optional("referenceResolution", referenceResolution);
    b.Optional("matchWidthOrHeight", matchWidthOrHeight);
    b.Optional("scaleFactor", constantScaleFactor);
    b.Optional("sortOrder", sortOrder);
}

void Canvas::Awake() {
    // Called for its side effect: the RectTransform is found or added now instead of at the first
    // layout.
    rectTransform();
}

void Canvas::OnEnable() {
    auto& v = Enabled();
    // A canvas listed twice would be laid out and collected twice.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}
void Canvas::OnDestroy() {
    std::erase(Enabled(), this);
}

RectTransform& Canvas::rectTransform() const {
    if (!_rect) {
        // The lookup is cached from a const method, and may add the component to the object.
        auto* self = const_cast<Canvas*>(this);
        self->_rect = gameObject().GetComponent<RectTransform>();
        if (!self->_rect) self->_rect = &gameObject().AddComponent<RectTransform>();
    }
    return *_rect;
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
    // An unset or zero size has no usable ratio or logarithm, so the factor falls back to 1.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    // Screen 540 x 2340 against reference 1080 x 2340 gives logW -1 and logH 0; match 0.5 then
    // yields 2^-0.5, about 0.71.
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::scaleFactor() const {
    // Zero marks the factor as not computed; the lower bound on the constant factor keeps a
    // computed one above zero.
    if (_scaleFactor <= 0.0f) {
        _scaleFactor = scaleMode == ScaleMode::ConstantPixelSize
                           ? std::max(constantScaleFactor, 1e-4f)
                           : ComputeScaleFactor({float(Screen::width()), float(Screen::height())},
                                                referenceResolution, matchWidthOrHeight);
    }
    return _scaleFactor;
}

void Canvas::UpdateLayout() {
    // Clears the cached factor so that a changed screen size or setting takes effect in this pass.
    _scaleFactor = 0.0f;
    float s = scaleFactor();
    glm::vec2 screen{float(Screen::width()), float(Screen::height())};
    RectTransform& rt = rectTransform();
    // The canvas covers the screen: its local units are reference units, its world units are pixels.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.sizeDelta = screen / s;
    // With both anchors at the corner this is the pivot's place in pixels: pivot (0.5, 0.5) on
    // 1080 x 2340 gives (540, 1170).
    rt.anchoredPosition = rt.pivot * screen;
    auto& t = transform();
    // Writing only on a difference keeps the transform's version from rising on each pass.
    if (t.localScale() != glm::vec3(s, s, 1.0f)) t.SetLocalScale({s, s, 1.0f});
    UiRect parent{{0, 0}, {0, 0}};
    // Laid out in pixel space for its own position; children see the rectangle in reference units.
    rt.Layout(parent);
}

void Canvas::CollectCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled())
        if (&c->gameObject().scene() == &scene && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    // Insertion sort: stable and allocation-free for the handful of canvases a scene has.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->sortOrder > out[j]->sortOrder; --j)
            std::swap(out[j - 1], out[j]);
}

void Canvas::UpdateAllLayouts(const Scene& scene) {
    for (Canvas* c : Enabled())
        if (&c->gameObject().scene() == &scene && c->isActiveAndEnabled() && c->isRootCanvas())
            c->UpdateLayout();
}

SHELFMATCH_COMPONENT(Engine::Canvas);

}  // namespace Engine
