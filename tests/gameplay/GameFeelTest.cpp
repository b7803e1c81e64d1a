#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "core/Pool/ComponentPoolFactory.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameplay/Feedback/SoundEffects.h"
#include "gameplay/Modules/EffectView.h"
#include "gameplay/Modules/EffectsModule.h"
#include "ui/Hud/GamePlay/LevelClockView.h"
#include "ui/Hud/LevelComplete/LevelCompleteHudMediator.h"
#include "ui/HudManager.h"

using namespace GameplayTest;
using Game::Core::ComponentPoolFactory;

namespace {

struct Played {
    std::string name;
    float time;
};

std::vector<Played> Sounds() {
    std::vector<Played> out;
    for (size_t i = 0; i < Engine::Audio::PlayedCount(); ++i)
        out.push_back({Engine::Audio::Played(i).name, Engine::Audio::Played(i).time});
    return out;
}

int Count(const std::string& name) {
    int n = 0;
    for (const Played& p : Sounds()) n += p.name == name;
    return n;
}

float FirstTime(const std::string& name) {
    for (const Played& p : Sounds())
        if (p.name == name) return p.time;
    return -1.0f;
}

void Tap(PlayFixture& f, const char* path) {
    auto* rect = f.h().scene().Find(path)->GetComponent<Engine::RectTransform>();
    const glm::vec2 point = rect->ScreenRect().center();
    f.h().Press(point);
    f.h().StepFrames(1);
    f.h().Release(point);
    f.h().StepFrames(1);
}

std::string StarLabel(PlayFixture& f) {
    return f.h().scene().Find("Canvas/GamePlayHud/TopBar/Stars/Text")->GetComponent<Engine::Text>()->text();
}

ComponentPoolFactory& Pool(PlayFixture& f, const char* path) {
    return *f.h().scene().Find(path)->GetComponent<ComponentPoolFactory>();
}

void Settle(PlayFixture& f) {
    ASSERT_GE(f.StepUntil([&] { return !f.Module()->IsMoving(); }), 0.0f) << "the good never arrived";
}

// A full shelf, one of its goods taken to a free slot elsewhere, and all three made one kind: moving it
// back merges the row. Returns (the good's home slot, where it waits).
std::pair<GoodSlotView*, GoodSlotView*> ReadyAMerge(PlayFixture& f) {
    ShelfView* shelf = nullptr;
    for (ShelfView* s : f.Shelves())
        if (s->FrontGoodsCount() == 3) shelf = s;
    GoodSlotView* away = nullptr;
    for (ShelfView* s : f.Shelves())
        if (s != shelf)
            for (auto& [slot, good] : s->FrontGoodsMap)
                if (!good && !away) away = slot;
    if (!shelf || !away) return {nullptr, nullptr};
    GoodSlotView* home = shelf->FrontGoodsMap[0].first;
    GoodView* mover = f.GoodAt(home);
    f.Move(home, away);
    Settle(f);
    for (auto& [slot, good] : shelf->FrontGoodsMap)
        if (good) PlayFixture::Relabel(good, 7777);
    PlayFixture::Relabel(mover, 7777);
    return {home, away};
}

TEST(GameFeel, EachSoundPlaysAtItsEvent) {
    PlayFixture f(1);
    Engine::Audio::ClearPlayed();
    auto [home, away] = ReadyAMerge(f);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Count("Audio/Pick"), 1);
    EXPECT_EQ(Count("Audio/Drop"), 1);
    EXPECT_GT(FirstTime("Audio/Drop"), FirstTime("Audio/Pick"));

    // Let go over nothing: the good slides home.
    f.Gesture(f.Point(away), {4.0f, 4.0f});
    Settle(f);
    EXPECT_EQ(Count("Audio/Return"), 1);
    EXPECT_EQ(Count("Audio/Drop"), 1);

    // Back to its row: the row merges after its pause, with the merge sound and a pop burst.
    f.Move(away, home);
    Settle(f);
    const float arrived = PlayFixture::Now();
    EXPECT_EQ(Count("Audio/Drop"), 2);
    ASSERT_GE(f.StepUntil([] { return Count("Audio/Merge") == 1; }, 1.0f), 0.0f);
    EXPECT_NEAR(FirstTime("Audio/Merge") - arrived, 0.3f, 2.0f / 60.0f);
    EXPECT_EQ(Pool(f, "PopBursts").CountInstances(), 1);
    EXPECT_TRUE(f.Module()->IsPopping());

    // A sound for every star as it reaches the counter, and the counter counts up with them.
    const int stars = f.Level().Model.Stars;
    std::vector<std::string> labels;
    f.Play()->UISpriteManager()->ON_STAR_LANDED.Add([&] { labels.push_back(StarLabel(f)); });
    EXPECT_NE(StarLabel(f).find(" " + std::to_string(stars - 3)), std::string::npos) << StarLabel(f);
    ASSERT_GE(f.StepUntil([] { return Count("Audio/Star") == 3; }, 3.0f), 0.0f);
    ASSERT_EQ(labels.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(labels[size_t(i)].find(" " + std::to_string(stars - 2 + i)), std::string::npos)
            << labels[size_t(i)];
    EXPECT_FALSE(f.Module()->IsPopping());

    // Buttons click.
    Tap(f, "Canvas/GamePlayHud/SettingsButton");
    EXPECT_EQ(Count("Audio/Click"), 1);
    Tap(f, "Canvas/SettingsHud/Panel/CloseBtn");
    EXPECT_EQ(Count("Audio/Click"), 2);

    // The clock ticks through its last ten seconds, then time is up.
    f.Level().ContinueLevel(12.5f);
    f.h().StepSeconds(2.0f, 0.1f);
    EXPECT_EQ(Count("Audio/Tick"), 0);
    EXPECT_FALSE(f.h()
                     .scene()
                     .Find("Canvas/GamePlayHud/TopBar/Time")
                     ->GetComponent<Game::UI::Hud::LevelClockView>()
                     ->IsLowTime());
    f.h().StepSeconds(1.0f, 0.1f);
    EXPECT_TRUE(f.h()
                    .scene()
                    .Find("Canvas/GamePlayHud/TopBar/Time")
                    ->GetComponent<Game::UI::Hud::LevelClockView>()
                    ->IsLowTime());
    f.h().StepSeconds(10.5f, 0.1f);
    // One a second while the clock reads 00:10 down to 00:00.
    EXPECT_GE(Count("Audio/Tick"), 10);
    EXPECT_LE(Count("Audio/Tick"), 11);
    float last = -1.0f;
    for (const Played& p : Sounds())
        if (p.name == "Audio/Tick") {
            if (last >= 0) EXPECT_NEAR(p.time - last, 1.0f, 0.11f);
            last = p.time;
        }
    EXPECT_EQ(Count("Audio/TimeUp"), 1);
    EXPECT_GT(FirstTime("Audio/TimeUp"), FirstTime("Audio/Tick"));
}

TEST(GameFeel, TheSoundSwitchIsStoredAndSilencesEffectsButNotTheMusic) {
    PlayFixture f(1);
    Tap(f, "Canvas/GamePlayHud/SettingsButton");
    auto* toggle =
        f.h().scene().Find("Canvas/SettingsHud/Panel/SoundRow/Toggle")->GetComponent<Engine::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    Tap(f, "Canvas/SettingsHud/Panel/SoundRow/Toggle");
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(Engine::Prefs::GetInt("sound", 1), 0);
    Tap(f, "Canvas/SettingsHud/Panel/CloseBtn");
    Engine::Audio::ClearPlayed();
    GoodSlotView* from = f.FirstSlot(true);
    f.Gesture(f.Point(from), {4.0f, 4.0f});
    Settle(f);
    EXPECT_EQ(Engine::Audio::PlayedCount(), 0u);
    EXPECT_FALSE(Engine::Audio::currentMusic().empty());
    // A new level reads the stored switch.
    Game::Feedback::SoundEffects::Reload();
    EXPECT_FALSE(Game::Feedback::SoundEffects::IsEnabled());
    Game::Feedback::SoundEffects::SetEnabled(true);
}

// Sparkles go off at the slots the hint empties, the first time (the pooled effects were parked
// elsewhere) and every later time (each last stood at another slot).
TEST(GameFeel, HintSparklesStartAtTheEmptiedSlotsOnEveryUse) {
    PlayFixture f(1);
    auto* effects = [&]() -> Game::Modules::EffectsModule* {
        for (auto& m : f.Play()->LevelModules())
            if (auto* e = dynamic_cast<Game::Modules::EffectsModule*>(m.get())) return e;
        return nullptr;
    }();
    ASSERT_NE(effects, nullptr);
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE("use " + std::to_string(use));
        std::vector<GoodSlotView*> slots;
        for (auto [slot, good] : f.Board())
            if (good && slots.size() < 3 && (use % 2 == 0 || slot != f.Board().front().first))
                slots.push_back(slot);
        if (use == 1) std::reverse(slots.begin(), slots.end());
        ASSERT_EQ(slots.size(), 3u);
        f.Level().FireExecuteHintTool(slots);
        ASSERT_EQ(effects->Effects().size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const glm::vec3 size = slots[i]->ColliderSize();
            const glm::vec3 origin = slots[i]->Position() + glm::vec3(0.0f, 0.5f * size.y, -size.z);
            Engine::ParticleSystem* particles = effects->Effects()[i].effect->ParticleSystem();
            EXPECT_LT(glm::length(effects->Effects()[i].effect->transform().position() - origin), 1e-4f);
            ASSERT_GT(particles->particleCount(), 0);
            for (const Engine::Particle& p : particles->particles())
                EXPECT_LT(glm::length(p.position - origin), particles->shapeRadius + 1e-3f);
        }
        f.h().StepSeconds(1.2f);  // they park again
        EXPECT_TRUE(effects->Effects().empty());
        f.h().StepSeconds(0.6f);  // the emptied rows refill
    }
}

// The rules end the level at the last merge; the level-complete screen waits until its stars have
// landed and the win's celebration has gone off over the wall.
TEST(GameFeel, TheLevelCompleteScreenOpensOnlyAfterTheLastStarsLand) {
    PlayFixture f(1);
    auto* huds = f.h().Get<Game::UI::HudManager>();
    Engine::Audio::ClearPlayed();
    auto* sprites = f.Play()->UISpriteManager();
    f.Level().Model.Stars += 3;
    f.Level().Model.SetChanged();
    sprites->FireSpawnUISprite(3, f.Shelves().front()->transform().position());
    f.Level().FireGoodsOver();
    EXPECT_TRUE(f.Play()->IsWinHeld());
    EXPECT_FALSE(huds->IsShowed<Game::UI::Hud::LevelCompleteHudMediator>());
    EXPECT_GT(Pool(f, "Celebration").CountInstances(), 0);
    int landed = 0;
    sprites->ON_STAR_LANDED.Add([&] {
        ++landed;
        EXPECT_FALSE(huds->IsShowed<Game::UI::Hud::LevelCompleteHudMediator>()) << "star " << landed;
    });
    ASSERT_GE(f.StepUntil([&] { return huds->IsShowed<Game::UI::Hud::LevelCompleteHudMediator>(); }, 4.0f),
              0.0f);
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(Count("Audio/Star"), 3);
    EXPECT_EQ(Count("Audio/LevelComplete"), 1);
    EXPECT_GE(FirstTime("Audio/LevelComplete"), Sounds()[Sounds().size() - 2].time);
    EXPECT_FALSE(f.Play()->IsWinHeld());
}

// Nothing in flight (the development build's complete button): the screen opens at once.
TEST(GameFeel, AWinWithNothingInFlightOpensTheScreenAtOnce) {
    PlayFixture f(1);
    f.Level().FireGoodsOver();
    EXPECT_TRUE(f.h().Get<Game::UI::HudManager>()->IsShowed<Game::UI::Hud::LevelCompleteHudMediator>());
}

}  // namespace
