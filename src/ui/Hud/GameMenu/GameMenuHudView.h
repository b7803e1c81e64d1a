/*
 * Exposes the menu's clicks as two argument-free events over privately bound buttons. Cash, stars,
 * level and heart labels are bound as well, but a model change leaves them alone because
 * OnModelChanged is empty.
 */
#pragma once
#include "core/OneListener.h"
#include "engine/Fwd.h"
#include "engine/scene/FieldBinder.h"
#include "game/Domain/GameModel.h"
#include "ui/BaseHudWithModel.h"

namespace Game::UI::Hud {

// The menu: a level button and a settings button. Its labels keep their authored texts.
class GameMenuHudView : public UI::BaseHudWithModel<Game::Domain::GameModel> {
public:
    static constexpr const char* _levelFormat = "LEVEL {0}";

    // Raised by OnSettingsClick, which is attached to the button from OnEnable to OnDisable.
    Core::OneListener<> SETTINGS_CLICKED;
    Core::OneListener<> LEVEL_CLICKED;

    void OnEnable() override;
    void OnDisable() override;
    void OnModelChanged(Game::Domain::GameModel*) override {}

    void Bind(Engine::FieldBinder& b);

private:
    void OnSettingsClick();
    void OnLevelClick();

    Engine::Button* _btnSettings = nullptr;
    Engine::Button* _btnLevel = nullptr;
    Engine::Text* _txtCash = nullptr;
    Engine::Text* _txtStars = nullptr;
    Engine::Text* _txtLevel = nullptr;
    Engine::Text* _txtHeart = nullptr;
};

}  // namespace Game::UI::Hud
