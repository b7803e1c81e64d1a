#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Fwd.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

// Routes the pointer to the UI (a runtime system, run before Update). A press goes to the topmost
// raycast-target graphic under it (higher canvas sort order first, then later in tree order), and there
// to the nearest handler on that object or its ancestors; a press that hits no graphic goes to the
// active input surface. Drags and the release go to whoever took the press, even off its rectangle;
// a click follows a release over the object that took the press. Inactive objects and disabled
// components are never hit; a non-interactable widget still catches the press (so a greyed-out
// button does not leak presses to the play area) but does nothing with it.
// Layout and hit testing run the same on the headless backend.
class EventSystem : public RuntimeSystem {
public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem* Current();

    void BeforeUpdate(Scene& scene) override;
    void EndOfFrame(Scene& scene) override;

    // Simulated input, processed at once at screen points (pixels): a full click, one drag step from
    // (x, y) by (dx, dy), and the end of a drag. Used by input overrides and tests.
    void ClickAt(glm::vec2 point);
    void PointerDown(glm::vec2 point);
    void PointerMove(glm::vec2 point);
    void PointerUp(glm::vec2 point);

    // A drag step or the end of a drag delivered straight to `target` (its drag, release and end-drag
    // handlers, or its input surface), with event data the caller fills; for input modules that replay
    // or script gestures.
    void DragAt(PointerEventData& data, SceneObject* target);
    void EndDragAt(PointerEventData& data, SceneObject* target);

    // The topmost raycast-target graphic at a screen point in the active scene, or nullptr.
    Graphic* RaycastTop(glm::vec2 point);
    // The widget that last took a press (input fields keep it while editing), or nullptr.
    SceneObject* currentSelected() const { return _selected; }
    void SetSelected(SceneObject* object);
    bool isPointerDown() const { return _down; }
    // Pixels the pointer must travel after a press before drag callbacks start.
    float dragThreshold = 10.0f;

    // Finds the first component implementing I on the object or its nearest ancestor that has one.
    template <class I>
    static I* FindHandler(SceneObject* object);

private:
    void Process(Scene& scene, int phase, glm::vec2 point);
    Graphic* Raycast(Scene& scene, glm::vec2 point);
    Component* FindSurface(Scene& scene);
    void Forget();

    std::vector<Canvas*> _canvases;
    PointerEventData _data;
    bool _down = false;
    const Scene* _scene = nullptr;
    SceneObject* _selected = nullptr;
};

template <class I>
I* EventSystem::FindHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}

}  // namespace Engine
