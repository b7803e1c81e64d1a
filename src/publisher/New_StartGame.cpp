/*
 * Loads kGameScene when the Button on the same object is pressed; without a Button there, Awake
 * connects nothing.
 */
#include "publisher/New_StartGame.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

SHELFMATCH_COMPONENT(New_StartGame);

void New_StartGame::Awake() {
    if (auto* b = gameObject().GetComponent<Engine::Button>())
        b->onClick.AddListener(this, &New_StartGame::StartGame);
}

void New_StartGame::StartGame() {
    Engine::SceneManager::LoadScene(kGameScene);
}
