/*
 * Runs the screen after a won level, drawing the reward good through the view's camera into a
 * texture. Show picks and spawns the good, unlocks it at once if ordinary, stores the next level
 * and then subscribes to buttons, ads and ticks. A rewarded ad unlocks a premium good through
 * OnRewardedWatched, and OnTick both turns the good and runs the delay of the next button. Hide
 * unsubscribes before it destroys the goods and frees the texture, so no tick reaches a destroyed
 * good.
 */
#include "ui/Hud/LevelComplete/LevelCompleteHudMediator.h"

#include "publisher/LocalizationManager.h"
#include "publisher/LocalizationText.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/ActionExtensions.h"
#include "core/Timer.h"
#include "core/Utilities/ListUtils.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Config/GameConfig.h"
#include "game/Config/GoodConfig.h"
#include "game/Managers/GameManager.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/LevelManager.h"
#include "services/Ads/AdsManager.h"
#include "ui/Hud/TextFormat.h"
#include "ui/HudManager.h"

namespace Game::UI::Hud {

LevelCompleteHudMediator::LevelCompleteHudMediator() = default;
// Defined here, where RenderTexture is a complete type, because the unique_ptr member has to
// delete it.
LevelCompleteHudMediator::~LevelCompleteHudMediator() = default;

void LevelCompleteHudMediator::Show() {
    SetViewFromCamera();

    // Cleared first, so a level without a reward good does not keep the premium state of an
    // earlier show.
    _isPremium = false;
    _goodConfigResult = GetRewardConfig(_levelManager->Model.Level);
    _rotationSpeed = _config->RotationSpeed;

    bool isLocked = false;
    if (_goodConfigResult) {
        _isPremium = _goodConfigResult->IsPremium;
        isLocked = _isPremium;
        if (!_goodConfigResult->Prefab)
            throw std::runtime_error("reward good " + std::to_string(_goodConfigResult->ID) +
                                     " has no template");
        Engine::SceneObject* instance = Engine::Instantiate(*_goodConfigResult->Prefab, _view->SpawnPlace());
        auto* good = instance->GetComponent<Level::GoodView>();
        if (!good) {
            // Not yet in _items, so Hide would not destroy it.
            instance->Destroy();
            throw std::runtime_error("reward good " + std::to_string(_goodConfigResult->ID) +
                                     ": its template has no GoodView");
        }
        float top = 0;
        if (!good->Renderers().empty() && good->Renderers().front()->mesh())
            top = good->Renderers().front()->mesh()->bounds().max().y;
        // Lowers the good by half its mesh top: a top of 2 gives y = -1, which centres a mesh
        // whose base is at 0. Without a mesh the offset is 0.
        instance->transform().SetLocalPosition({0.0f, -0.5f * top, 0.0f});
        if (!_isPremium) SetGoodUnlocked(_goodConfigResult->ID);
        _items.push_back(good);
    }

    RewardStatusText(_isPremium, isLocked);
    AdsButtonVisibility(_isPremium);
    NextButtonVisibility(false);
    // OnTick advances this delay: 3 seconds for a locked good, 0 for an ordinary good or none. The
    // final true is the value handed to NextButtonVisibility.
    _timerDelayer.DelayAction(isLocked ? _nextButtonDelay : 0.0f,
                              Core::Callback<bool>(this, &LevelCompleteHudMediator::NextButtonVisibility),
                              true);

    auto& model = *_gameManager->Model;
    // Saved on arrival rather than on the next click, so leaving the game here keeps the win:
    // after level 4 the stored level is 5.
    model.Level = _levelManager->Model.Level + 1;
    model.Stars = _levelManager->Model.Stars;
    model.Save();

    _view->SetModel(&_levelManager->Model);  // the stars of the run
    _view->NextBtn()->onClick.AddListener(this, &LevelCompleteHudMediator::OnNextButtonClick);
    _view->AdsBtn()->onClick.AddListener(this, &LevelCompleteHudMediator::OnAdsButtonClick);
    _adsManager->ON_REWARDED_WATCHED.Add(Core::Callback(this, &LevelCompleteHudMediator::OnRewardedWatched));
    _timer->TICK.Add(Core::Callback(this, &LevelCompleteHudMediator::OnTick));
}

void LevelCompleteHudMediator::Hide() {
    _timer->TICK.Remove(Core::Callback(this, &LevelCompleteHudMediator::OnTick));
    _adsManager->ON_REWARDED_WATCHED.Remove(
        Core::Callback(this, &LevelCompleteHudMediator::OnRewardedWatched));
    _view->NextBtn()->onClick.RemoveListener(this, &LevelCompleteHudMediator::OnNextButtonClick);
    _view->AdsBtn()->onClick.RemoveListener(this, &LevelCompleteHudMediator::OnAdsButtonClick);
    _view->SetModel(nullptr);
    _timerDelayer.Reset();
    for (Level::GoodView* good : _items) good->gameObject().Destroy();
    _items.clear();
    if (_renderTexture) {
        // The image and the camera let go of the texture before it is freed, or they could be left
        // with a dangling pointer.
        _view->RawImage()->SetRenderTexture(static_cast<Engine::RenderTexture*>(nullptr));
        if (_view->Camera()->targetTexture == _renderTexture.get()) _view->Camera()->targetTexture = nullptr;
        _renderTexture.reset();
    }
}

void LevelCompleteHudMediator::SetViewFromCamera() {
    const int screenW = std::max(1, Engine::Screen::width());
    const int screenH = std::max(1, Engine::Screen::height());
    Engine::RawImage* raw = _view->RawImage();
    // Drawn at the size it is shown (the screen's shape, a fraction of its size) rather than full
    // screen: a full-screen 4x multisampled target is the largest block of memory the game asks for.
    const float shown = raw->rectTransform().rect().size.x * raw->transform().lossyScale().x;
    // On a 1080 by 1920 screen an image shown 540 wide gives k = 0.5 and a 540 by 960 texture. The
    // factor never exceeds 1, and an image with no usable width falls back to one half.
    const float k = shown > 1.0f ? std::min(1.0f, shown / float(screenW)) : 0.5f;
    const int width = std::max(1, int(std::ceil(float(screenW) * k)));
    const int height = std::max(1, int(std::ceil(float(screenH) * k)));
    _renderTexture = std::make_unique<Engine::RenderTexture>(width, height, 24);
    _view->Camera()->targetTexture = _renderTexture.get();
    if (auto* fitter = raw->gameObject().GetComponent<Engine::AspectRatioFitter>())
        fitter->SetAspectRatio(float(width) / float(height));
    raw->gameObject().SetActive(true);
    raw->SetRenderTexture(_renderTexture.get());
}

Config::GoodConfig* LevelCompleteHudMediator::GetRewardConfig(int level) const {
    std::vector<Config::GoodConfig*> premium, ordinary;
    const auto& purchased = _gameManager->Model->GoodsPurchased;
    for (const auto& [id, good] : _config->GoodsMap) {
        if (_config->DefaultGoodsMap.Contains(id)) continue;
        if (std::find(purchased.begin(), purchased.end(), id) != purchased.end()) continue;
        (good->IsPremium ? premium : ordinary).push_back(good.get());
    }
    Core::ListUtils::Shuffle(premium);
    Core::ListUtils::Shuffle(ordinary);
    const int multiple = _config->PremiumGoodLevelMultiple;
    // With a multiple of 5, level 10 is premium and level 11 is not. A multiple of 0 is ruled out
    // before the modulo, which would otherwise divide by zero.
    const bool premiumLevel = level != 0 && multiple != 0 && level % multiple == 0;
    const auto& chosen = premiumLevel ? premium : ordinary;
    // There is no fallback to the other list: a premium level with no premium goods left offers
    // nothing.
    return chosen.empty() ? nullptr : chosen.front();
}

void LevelCompleteHudMediator::SetGoodUnlocked(int id) {
    // GetRewardConfig skips the ids in this list, so the good is not offered again.
    _gameManager->Model->GoodsPurchased.push_back(id);
    _gameManager->Model->Save();
}

void LevelCompleteHudMediator::RewardStatusText(bool isPremium, bool isLocked) {
    const Engine::Color color = isPremium ? _view->ColorPremium() : Engine::Color::White();
    const char* key = isPremium ? (isLocked ? "premium_item_locked" : "premium_item_unlocked")
                                : (isLocked ? "new_item_locked" : "new_item_unlocked");
    // With no good to offer the key is still new_item_unlocked, so the captured flag blanks the
    // text.
    Publishing::LocalizationText::Show(_view->RewardStatusText(), [key, any = _goodConfigResult != nullptr] {
        return any ? Publishing::LocalizationManager::Tr(key) : std::string();
    });
    _view->RewardStatusText()->SetColor(color);
}

void LevelCompleteHudMediator::AdsButtonVisibility(bool value) {
    _view->AdsBtn()->gameObject().SetActive(value);
}

void LevelCompleteHudMediator::NextButtonVisibility(bool value) {
    _view->NextBtn()->gameObject().SetActive(value);
}

void LevelCompleteHudMediator::OnTick() {
    _timerDelayer.Tick();
    const float angle = _rotationSpeed * Engine::Time::deltaTime();
    // A speed of 90 and a 0.02 second frame give 1.8 degrees; multiplied on the right, the turn is
    // about the good's own y axis.
    const glm::quat turn = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f));
    for (Level::GoodView* good : _items) {
        Engine::Transform& t = good->transform();
        t.SetLocalRotation(t.localRotation() * turn);
    }
}

void LevelCompleteHudMediator::OnAdsButtonClick() {
    _adsManager->ShowRewarded();
}

void LevelCompleteHudMediator::OnRewardedWatched() {
    // Only a locked premium good waits for an ad; a second report of the same ad unlocks nothing twice.
    if (!_goodConfigResult || !_view->AdsBtn()->gameObject().activeSelf()) return;
    // Hiding the button also marks the offer as used, since the check above reads its active
    // state.
    AdsButtonVisibility(false);
    RewardStatusText(_isPremium, false);
    SetGoodUnlocked(_goodConfigResult->ID);
}

void LevelCompleteHudMediator::OnNextButtonClick() {
    // The screen closes before listeners are asked for the next level.
    InternalHide();
    Core::ActionExtensions::SafeInvoke(_hudManager->ON_NEXT_LEVEL_ASKED);
}

}  // namespace Game::UI::Hud
