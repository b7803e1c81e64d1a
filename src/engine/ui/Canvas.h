#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Engine {

// A screen-space canvas drawn over everything. Its rectangle covers the screen in reference units; the
// scale factor converts reference units to pixels. With ScaleWithScreenSize the factor blends between
// matching the reference width (match 0) and the reference height (match 1) logarithmically, so a
// screen twice as wide and half as tall as the reference gets factor 1 at match 0.5.
// Canvases draw in ascending sort order; within one canvas, objects draw in tree order, so a later
// sibling is drawn over (and receives the pointer before) an earlier one.
// The canvas sets its own Transform (position and scale) so that its world units are screen pixels; its
// ancestors, if any, must keep the identity placement.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 2340.0f};
    float matchWidthOrHeight = 0.0f;
    float constantScaleFactor = 1.0f;  // with ConstantPixelSize
    int sortOrder = 0;

    void Bind(FieldBinder& b);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Pixels per reference unit, as of the last layout pass (computed at once if none ran yet).
    float scaleFactor() const;
    static float ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);
    RectTransform& rectTransform() const;
    // False for a canvas nested in another: it lays out and draws as part of its parent.
    bool isRootCanvas() const;

    // Places the canvas over the screen and lays out every rectangle under it.
    void UpdateLayout();
    // Every enabled root canvas of the scene, in ascending sort order (stable for equal orders).
    // Fills a caller-owned vector so frames allocate nothing.
    static void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out);
    // Lays out every canvas of the scene (the event system and the UI renderer call this each frame).
    static void UpdateAllLayouts(const Scene& scene);

private:
    mutable float _scaleFactor = 0.0f;
    RectTransform* _rect = nullptr;
};

}  // namespace Engine
