/*
 * Builds the level named by the save and hands control on. Initialize reads the saved number,
 * brings it into the table's range, instantiates that entry's template and fills it with goods.
 * The level view is installed in the context before the switch, because the play state receives it
 * by injection.
 */
#include "flow/GameLoadLevelState.h"

#include <stdexcept>
#include <string>

#include "core/Context.h"
#include "core/GameStateManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "flow/GamePlayState.h"
#include "flow/GameTutorialState.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ResourcesManager.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/EnvironmentView.h"
#include "gameplay/Level/LevelView.h"
#include "ui/Hud/SplashScreen/SplashScreenHudMediator.h"
#include "ui/HudManager.h"

namespace Game::States {

void GameLoadLevelState::Initialize() {
    _hudManager->ShowAdditional<UI::Hud::SplashScreenHudMediator>();

    // Lives only for this call; the play state creates its own manager.
    Managers::GameManager gameManager(*_config);
    _isTutorial = gameManager.IsTutorial();
    _level = gameManager.Model->Level;

    const auto& infos = _config->LevelsConfig->Infos;
    // A negative level can only come from a damaged save; it is treated like one past the end.
    if (_level < 0 || size_t(_level) >= infos.size()) {
        // With 10 entries the valid indices are 0 to 9, so level 10 becomes 1. The correction is
        // saved, not just kept here.
        _level = 1;
        gameManager.Model->Level = 1;
        gameManager.Model->Save();
    }
    // Still true when the table has fewer than two entries, as level 1 is then missing too.
    if (size_t(_level) >= infos.size())
        throw std::out_of_range("LevelsConfig: no entry for level " + std::to_string(_level));

    Engine::SceneObject& levelObject = *Engine::Instantiate(*infos[size_t(_level)].Prefab);
    auto* levelView = levelObject.GetComponent<Level::LevelView>();
    if (!levelView) {
        // Removes the half-built level from the scene before reporting the failure.
        levelObject.Destroy();
        throw std::runtime_error("level " + std::to_string(_level) +
                                 ": the template's root has no LevelView");
    }
    levelView->GenerateGoods(*_config, _level, *_resourcesManager, gameManager);
    // Every level opens in a freshly painted room.
    if (_context->Contains<Gameplay::GameView>())
        if (Level::EnvironmentView* environment = _context->Get<Gameplay::GameView>()->Environment)
            environment->ChangeColor();
    _context->Install({levelView});

    if (_isTutorial)
        _gameStateManager->SwitchToState<GameTutorialState>();
    else
        _gameStateManager->SwitchToState<GamePlayState>();
}

}  // namespace Game::States
