/*
 * Builds pointer events by hand and passes them to the current event system, so input can be
 * played without a device. Each call does nothing when no event system is current, and the drag
 * calls also need a target. DragAtTo and EndDrag share no state: each fills a fresh event from its
 * arguments, so the caller passes the target again to end the drag.
 */
#include "ui/Widgets/OverrideInputModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"

namespace Game::UI {

void OverrideInputModule::ClickAt(float x, float y) {
    if (auto* events = Engine::EventSystem::Current()) events->ClickAt({x, y});
}

void OverrideInputModule::DragAtTo(float x, float y, float x1, float y1, Engine::SceneObject* target) {
    auto* events = Engine::EventSystem::Current();
    if (!events || !target) return;
    Engine::PointerEventData data;
    data.pointerId = 0;
    data.position = {x, y};
    data.dragging = false;
    data.pointerDrag = target;
    data.pointerEnter = target;
    data.delta = {x + x1, y + y1};
    data.pressPosition = {x + x1, y + y1};
    events->DragAt(data, target);
}

void OverrideInputModule::EndDrag(float x, float y, float x1, float y1, Engine::SceneObject* target) {
    auto* events = Engine::EventSystem::Current();
    if (!events || !target) return;
    Engine::PointerEventData data;
    data.pointerId = -1;
    data.position = {x, y};
    data.eligibleForClick = false;
    data.pointerDrag = target;
    data.dragging = true;
    data.delta = {x + x1, y + y1};
    data.pressPosition = {x + x1, y + y1};
    data.pointerEnter = target;
    events->EndDragAt(data, target);
}

}  // namespace Game::UI

SHELFMATCH_COMPONENT(Game::UI::OverrideInputModule);
