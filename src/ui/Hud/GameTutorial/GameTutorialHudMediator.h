#pragma once
#include <glm/vec3.hpp>

#include "core/Fwd.h"
#include "core/Inject.h"
#include "game/Config/Fwd.h"
#include "gameplay/Fwd.h"
#include "gameplay/Level/Fwd.h"
#include "gameplay/Tutorial/Fwd.h"
#include "ui/Hud/GameTutorial/GameTutorialHudView.h"
#include "ui/Mediator.h"

namespace Game::UI::Hud {

// The tutorial screen: a hand glides from above the current step's take slot to above its put slot,
// jumps back and glides again, for as long as a step is current.
class GameTutorialHudMediator : public UI::Mediator<GameTutorialHudView> {
    SHELFMATCH_INJECTABLE(GameTutorialHudMediator, UI::Mediator<GameTutorialHudView>)
    SHELFMATCH_INJECT(private, Game::Level::LevelView, _levelView)
    SHELFMATCH_INJECT(private, Gameplay::GameView, _gameView)
    SHELFMATCH_INJECT(private, Tutorial::TutorialManager, _tutorialManager)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(private, Game::Config::GameConfig, _config)

public:
    static constexpr float _speed = 275.0f;  // screen pixels per second

    void Show() override;
    void Hide() override;

    void OnStepComplete();
    void OnTick();

    const glm::vec3& StartPosition() const { return _startPosition; }
    const glm::vec3& EndPosition() const { return _endPosition; }

private:
    glm::vec3 SlotScreenPoint(int shelfIndex, int slotIndex) const;

    glm::vec3 _startPosition{0.0f};
    glm::vec3 _endPosition{0.0f};
};

}  // namespace Game::UI::Hud
