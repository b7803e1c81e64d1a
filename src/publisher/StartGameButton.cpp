/*
 * Makes a click on the Button of the same object load kGameScene. Awake adds the listener, and an
 * object without a Button is left alone.
 */
#include "publisher/StartGameButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(StartGameButton);

void StartGameButton::Awake() {
    if (auto* b = gameObject().GetComponent<Engine::Button>())
        b->onClick.AddListener(this, &StartGameButton::StartGame);
}

void StartGameButton::StartGame() {
    Engine::SceneManager::LoadScene(kGameScene);
}

}  // namespace Game::Publishing
