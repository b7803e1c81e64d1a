#pragma once
#include <string>
#include "engine/Fwd.h"
#include "engine/scene/FieldBinder.h"
#include "gameplay/LevelModel.h"
#include "ui/BaseHudWithModel.h"
#include "ui/Hud/Fwd.h"

namespace Game::UI::Hud {

// The bar over a running level: level number, stars, remaining time and cash, and the shop, settings and
// (development builds) complete-level buttons. Labels follow the level model.
class GamePlayHudView : public UI::BaseHudWithModel<Gameplay::LevelModel> {
public:
    static constexpr const char* kLevelCountKey = "level_number";  // "LVL {0}", "第{0}关"
    static constexpr const char* kTutorialKey = "tutorial";
    static constexpr const char* _starsPattern = "{0} {1}";
    static constexpr const char* _timeCountFormat = "{0} {1}";
    static constexpr const char* _cashPattern = "{0} {1}";

    Engine::Button* ShopButton() const { return _shopButton; }
    Engine::Button* SettingsButton() const { return _settingsButton; }
    Engine::Button* CompleteLvlButton() const { return _completeLvlButton; }
    Engine::Text* TxtLevel() const { return _txtLevel; }
    Engine::Text* TxtStar() const { return _txtStar; }
    Engine::Text* TxtTime() const { return _txtTime; }
    Engine::Text* TxtCash() const { return _txtCash; }

    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Gameplay::LevelModel* model) override;
    // The coin counter shows the one balance (Wallet), not the level model.
    void ShowCash(int balance);
    // A view destroyed while its screen is shown (its scene unloaded) must not stay subscribed.
    void OnDestroy() override;
    // Stars the model already counts but that are still flying to the counter: the label waits for them.
    void SetStarsHeldBack(int count);

    void Bind(Engine::FieldBinder& b);

private:
    Engine::Button* _settingsButton = nullptr;
    Engine::Button* _shopButton = nullptr;
    Engine::Text* _txtLevel = nullptr;
    Engine::Text* _txtStar = nullptr;
    Engine::Text* _txtTime = nullptr;
    Engine::Text* _txtCash = nullptr;
    Engine::Button* _completeLvlButton = nullptr;
    LevelClockView* _clockView = nullptr;
    int _starsHeldBack = 0;
    // One buffer per label: the clock redraws them every second.
    std::string _starText, _timeText, _cashText;
    int _shownLevel = -1;
};

}  // namespace Game::UI::Hud
