#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Engine {

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct UiRect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x &&
               p.y <= position.y + size.y;
    }
};

// The layout rectangle of a UI object, relative to its parent's rectangle (anchors, pivot, size, offsets),
// in the canvas's reference units.
//
// How it relates to the object's Transform: the rectangle drives the Transform's local position (x and y
// are written at every layout pass: the pivot's place inside the parent's rectangle; z is kept), while the
// Transform's local rotation and scale are honoured, so scaling a button for a press animation scales it
// about its pivot. The canvas's own Transform maps reference units to screen pixels, so a rectangle's
// world matrix takes local points straight to screen pixels (origin bottom-left, y up).
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void Bind(FieldBinder& b);

    // Corner offsets from the anchors (lower-left and upper-right), derived from the fields above.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Anchors both corners to the parent's corners with zero offsets (fills the parent).
    void Stretch();

    // The rectangle in local units around the pivot, as of the last layout pass.
    const UiRect& rect() const { return _rect; }
    // Screen rectangle in pixels (bounds of the four corners, so rotation gives the bounding box).
    UiRect ScreenRect() const;
    // Screen pixel -> local point of this rectangle (relative to the pivot); false when not invertible.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // Moves the pivot to a screen point by changing anchoredPosition (flying icons, a tutorial hand).
    void SetScreenPosition(glm::vec2 screen);
    glm::vec2 ScreenPosition() const;  // the pivot in screen pixels

    // Lays this rectangle out inside the parent rectangle (parent-local units) and recurses into children.
    void Layout(const UiRect& parentRect);
    // Lays out this subtree again from its parent's last rectangle (or from the screen for a canvas).
    void ForceUpdate();

private:
    friend class Canvas;
    UiRect _rect;
};

}  // namespace Engine
