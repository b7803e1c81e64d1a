/*
 * Switches the reward stage on and off with the screen and writes the star count when a level
 * model arrives. Bind fills the pointers first; the stage and the star text are tested before use,
 * so these methods skip whichever is missing.
 */
#include "ui/Hud/LevelComplete/LevelCompleteHudView.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"

namespace Game::UI::Hud {

void LevelCompleteHudView::OnEnable() {
    if (_stage) _stage->SetActive(true);
}

void LevelCompleteHudView::OnDisable() {
    if (_stage) _stage->SetActive(false);
}

// A null model leaves the last text standing. With Stars at 3 the text is the star icon, a space
// and 3.
void LevelCompleteHudView::OnModelChanged(Gameplay::LevelModel* model) {
    if (model && _starAmountTxt)
        _starAmountTxt->SetText(std::string(GameConstants::StarIcon) + " " + std::to_string(model->Stars));
}

void LevelCompleteHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("NextBtn", _nextBtn, true);
    b.Ref("AdsBtn", _adsBtn, true);
    b.Ref("StarAmountTxt", _starAmountTxt);
    b.ObjectRef("SpawnPlace", _spawnPlace, true);
    b.ObjectRef("NewItemText", _newItemText);
    b.Ref("RawImage", _rawImage, true);
    b.Ref("Camera", _camera, true);
    b.Ref("RewardStatusText", _rewardStatusText, true);
    b.Optional("ColorPremium", _colorPremium);
    b.ObjectRef("Stage", _stage);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::LevelCompleteHudView);

}  // namespace Game::UI::Hud
