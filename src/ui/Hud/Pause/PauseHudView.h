/*
 * Holds the pause screen's three buttons for its mediator and adds no behaviour of its own on
 * enable or disable.
 */
#pragma once
#include "engine/Fwd.h"
#include "engine/scene/FieldBinder.h"
#include "ui/BaseHud.h"

namespace Game::UI::Hud {

class PauseHudView : public UI::BaseHud {
public:
    Engine::Button* CloseBtn() const { return _closeBtn; }
    Engine::Button* QuitBtn() const { return _quitBtn; }
    Engine::Button* ContinueBtn() const { return _continueBtn; }

    void OnEnable() override {}
    void OnDisable() override {}
    void Bind(Engine::FieldBinder& b);

private:
    // Null until Bind runs; the mediator uses the buttons without a test.
    Engine::Button* _closeBtn = nullptr;
    Engine::Button* _quitBtn = nullptr;
    Engine::Button* _continueBtn = nullptr;
};

}  // namespace Game::UI::Hud
