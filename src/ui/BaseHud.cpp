/*
 * Shows or hides a view by switching its scene object's own active flag.
 */
#include "ui/BaseHud.h"

#include "engine/scene/SceneObject.h"

namespace Game::UI {

bool BaseHud::IsActive() const {
    return gameObject().activeSelf();
}
void BaseHud::SetIsActive(bool active) {
    gameObject().SetActive(active);
}

}  // namespace Game::UI
