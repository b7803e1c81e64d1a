/*
 * Wakes a GameView holding one aspect ratio fitter in a small headless scene, then checks the
 * device orientation and that the fitter still has the settings the test gave it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Device.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/AspectRatioFitter.h"
#include "gameplay/GameView.h"

// Away from a development iPad the game is portrait only and the fitters keep their authored settings.
TEST(GameView, WakingLocksPortraitAndLeavesTheFittersAlone) {
    Engine::Runtime runtime{std::make_unique<Engine::HeadlessBackend>()};
    Engine::SceneManager::Register("GameViewTest", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("GameViewTest");
    Engine::SceneManager::ApplyPendingLoad();
    // Starting from AutoRotation gives the Portrait check below its meaning, since the value has
    // to change during the test.
    Engine::Device::SetOrientation(Engine::ScreenOrientation::AutoRotation);
    auto& scene = *Engine::SceneManager::ActiveScene();
    auto& fitter = scene.CreateObject("Fitter").AddComponent<Engine::AspectRatioFitter>();
    fitter.SetAspectMode(Engine::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(2.0f);
    auto& root = scene.CreateObject("Game");
    // The object is switched off before the view is added, so the fitter list is already filled
    // when the view wakes.
    root.SetActive(false);
    root.AddComponent<Game::Gameplay::GameView>().AspectRatioFitters = {&fitter};
    root.SetActive(true);  // wakes
    EXPECT_EQ(Engine::Device::orientation(), Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(fitter.aspectMode(), Engine::AspectRatioFitter::AspectMode::FitInParent);
    EXPECT_EQ(fitter.aspectRatio(), 2.0f);
}
