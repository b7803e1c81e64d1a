/*
 * Passes each press, drag and release on to its own event, and drops it when that event has no
 * listener.
 */
#include "gameplay/TouchManager.h"

#include "engine/scene/ComponentRegistry.h"

namespace Game::Gameplay {

void TouchManager::OnPointerDown(Engine::PointerEventData& data) {
    if (ON_DOWN.Count() > 0) ON_DOWN.Invoke(data);
}
void TouchManager::OnDrag(Engine::PointerEventData& data) {
    if (ON_DRAG.Count() > 0) ON_DRAG.Invoke(data);
}
void TouchManager::OnPointerUp(Engine::PointerEventData& data) {
    if (ON_UP.Count() > 0) ON_UP.Invoke(data);
}

SHELFMATCH_COMPONENT(Gameplay::TouchManager);

}  // namespace Game::Gameplay
