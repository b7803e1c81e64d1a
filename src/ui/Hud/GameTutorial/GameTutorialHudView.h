#pragma once
#include "engine/scene/FieldBinder.h"
#include "ui/BaseHud.h"
#include "ui/Hud/Fwd.h"

namespace Game::UI::Hud {

// The tutorial screen: only the hand, which its mediator moves.
//
// Authored: {"type": "GameTutorialHudView", "tutorialHand": "Canvas/GameTutorialHud/Hand"}
class GameTutorialHudView : public UI::BaseHud {
public:
    TutorialHandView* TutorialHand() const { return _tutorialHand; }

    void OnEnable() override {}
    void OnDisable() override {}

    void Bind(Engine::FieldBinder& b);

private:
    TutorialHandView* _tutorialHand = nullptr;
};

}  // namespace Game::UI::Hud
