#pragma once
#include <glm/vec2.hpp>
#include "engine/Fwd.h"

namespace Engine {

// What a widget or the touch surface learns about one pointer event. Positions are screen pixels,
// origin bottom-left, y up.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};             // where the pointer is now
    glm::vec2 delta{0.0f};                // movement since the previous event of this press
    glm::vec2 pressPosition{0.0f};        // where the press started
    SceneObject* pointerEnter = nullptr;  // the object hit under the pointer at the press
    SceneObject* pointerPress = nullptr;  // the object that took the press (nullptr: the surface)
    SceneObject* pointerDrag = nullptr;   // the object receiving drag events
    bool dragging = false;                // moved past the drag threshold
    bool eligibleForClick = false;
    bool onSurface = false;              // the press went to the full-screen input surface
    Camera* pressEventCamera = nullptr;  // screen-space canvases need none
    float pressTime = 0.0f;              // unscaled time of the press
    int clickCount = 0;
    bool used = false;
    void Use() { used = true; }
};

// Handler interfaces a component implements to take part in pointer routing. The event system finds
// the first component implementing the interface on the object hit, or on its nearest ancestor that has
// one (so a button's label routes to the button).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// The full-screen input surface behind every widget (the play area). It receives the presses that hit
// no raycast target, then every drag and the release of those presses. Implemented by a component,
// which receives input only while it is active and enabled.
class IPointerSurface : public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {};

}  // namespace Engine
