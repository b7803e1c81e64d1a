#pragma once
#include "engine/Fwd.h"
#include "engine/scene/FieldBinder.h"
#include "ui/BaseHud.h"

namespace Game::UI::Hud {

// Shown when the level clock ran out: restart the level, or watch a video for extra time.
class TimeIsUpHudView : public UI::BaseHud {
public:
    Engine::Button* RestartBtn() const { return _restartBtn; }
    Engine::Button* AdsBtn() const { return _adsBtn; }
    Engine::Text* RewardText() const { return _rewardText; }

    void OnEnable() override {}
    void OnDisable() override {}
    void Bind(Engine::FieldBinder& b);

private:
    Engine::Button* _restartBtn = nullptr;
    Engine::Button* _adsBtn = nullptr;
    Engine::Text* _rewardText = nullptr;
};

}  // namespace Game::UI::Hud
