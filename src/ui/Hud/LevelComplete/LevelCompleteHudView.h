#pragma once
#include "engine/Fwd.h"
#include "engine/render/Color.h"
#include "engine/scene/FieldBinder.h"
#include "gameplay/LevelModel.h"
#include "ui/BaseHudWithModel.h"

namespace Game::UI::Hud {

// The won level: the reward good turning in a small 3D view (a camera drawing into the raw image), its
// status line, the unlock-by-ad button and the next button.
//
// The reward stage (camera and spawn place) lives outside the canvas; it is switched on with the view so
// its camera draws only while the screen is open.
class LevelCompleteHudView : public UI::BaseHudWithModel<Gameplay::LevelModel> {
public:
    Engine::Button* NextBtn() const { return _nextBtn; }
    Engine::Button* AdsBtn() const { return _adsBtn; }
    Engine::SceneObject* SpawnPlace() const { return _spawnPlace; }
    Engine::SceneObject* NewItemText() const { return _newItemText; }
    Engine::RawImage* RawImage() const { return _rawImage; }
    Engine::Camera* Camera() const { return _camera; }
    Engine::Text* RewardStatusText() const { return _rewardStatusText; }
    Engine::Text* StarAmountTxt() const { return _starAmountTxt; }
    const Engine::Color& ColorPremium() const { return _colorPremium; }

    void OnEnable() override;
    void OnDisable() override;
    void OnModelChanged(Gameplay::LevelModel* model) override;

    void Bind(Engine::FieldBinder& b);

private:
    Engine::Button* _nextBtn = nullptr;
    Engine::Button* _adsBtn = nullptr;
    Engine::Text* _starAmountTxt = nullptr;
    Engine::SceneObject* _spawnPlace = nullptr;
    Engine::SceneObject* _newItemText = nullptr;
    Engine::RawImage* _rawImage = nullptr;
    Engine::Camera* _camera = nullptr;
    Engine::Text* _rewardStatusText = nullptr;
    Engine::Color _colorPremium{1.0f, 0.79f, 0.16f, 1.0f};
    Engine::SceneObject* _stage = nullptr;
};

}  // namespace Game::UI::Hud
