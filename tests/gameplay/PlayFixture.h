#pragma once
// A real level played on the headless backend: the game scene at a saved level, past the splash screen,
// with the board, the rules module and the level's hub at hand, and screen points of slots.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "core/GameStateManager.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "flow/GamePlayState.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/GameManager.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/GoodsLayerView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/GoodsModule.h"
#include "gameplay/Modules/UISpriteManager.h"
#include "support/GameHarness.h"

namespace GameplayTest {

using Game::Level::GoodSlotView;
using Game::Level::GoodView;
using Game::Level::ShelfView;

class PlayFixture {
public:
    // With `settle`, runs until the splash screen has closed and the first layers are in front.
    explicit PlayFixture(int level = 1, bool settle = true, TestSupport::GameHarness::Options options = {})
        : harness(std::make_unique<TestSupport::GameHarness>(options)) {
        harness->SaveModelAtLevel(level);
        harness->LoadScene("Gameplay");
        if (settle) harness->StepSeconds(2.5f);
    }

    static float Now() { return Engine::Time::time(); }
    // Steps single frames until `done` holds (checked after each frame); returns the game time it took,
    // or a negative value when `limit` seconds pass first.
    template <class F>
    float StepUntil(F done, float limit = 5.0f) {
        const float start = Now();
        while (Now() - start < limit) {
            harness->StepFrames(1);
            if (done()) return Now() - start;
        }
        return -1.0f;
    }

    TestSupport::GameHarness& h() { return *harness; }

    Game::States::GamePlayState* Play() const {
        return dynamic_cast<Game::States::GamePlayState*>(
            harness->Get<Game::Core::GameStateManager>()->Current());
    }
    Game::Modules::GoodsModule* Module() const {
        auto* play = Play();
        if (!play) return nullptr;
        for (auto& m : play->LevelModules())
            if (auto* goods = dynamic_cast<Game::Modules::GoodsModule*>(m.get())) return goods;
        return nullptr;
    }
    Game::Gameplay::LevelManager& Level() const { return *Play()->LevelManager(); }
    Game::Managers::GameManager& Manager() const { return *Play()->GameManager(); }
    Game::Level::LevelView& View() const { return *harness->Get<Game::Level::LevelView>(); }
    const std::vector<ShelfView*>& Shelves() const { return View().Shelves(); }
    Game::Gameplay::GameView& GameView() const { return *harness->Get<Game::Gameplay::GameView>(); }
    const Game::Config::GameConfig& Config() const { return *harness->Get<Game::Config::GameConfig>(); }

    glm::vec2 Screen(const glm::vec3& world) const {
        const glm::vec3 p = GameView().Camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    glm::vec2 Point(const GoodSlotView* slot) const { return Screen(slot->ColliderCenter()); }
    // Pixels the drop test looks above the finger.
    float Shift() const { return Config().TouchShiftY * GameView().Canvas->scaleFactor(); }
    // Where to let go so that the shifted drop point lands on the slot's centre.
    glm::vec2 DropPoint(const GoodSlotView* slot) const { return Point(slot) - glm::vec2(0.0f, Shift()); }

    // Press on `from`, drag in a few frames and release at `release` (the frame of the release runs).
    void Gesture(glm::vec2 from, glm::vec2 release) { harness->DragGesture(from, release, 4); }
    void Move(const GoodSlotView* from, const GoodSlotView* to) { Gesture(Point(from), DropPoint(to)); }

    static GoodView* GoodIn(const ShelfView* shelf, const GoodSlotView* slot) {
        return shelf->FrontGood(slot);
    }
    ShelfView* ShelfOf(const GoodSlotView* slot) const {
        for (ShelfView* s : Shelves())
            if (s->HasSlot(slot)) return s;
        return nullptr;
    }
    GoodView* GoodAt(const GoodSlotView* slot) const {
        ShelfView* s = ShelfOf(slot);
        return s ? s->FrontGood(slot) : nullptr;
    }
    // The front rows as (slot, good) pairs, every shelf in order.
    std::vector<std::pair<GoodSlotView*, GoodView*>> Board() const {
        std::vector<std::pair<GoodSlotView*, GoodView*>> all;
        for (ShelfView* s : Shelves())
            for (auto& e : s->FrontGoodsMap) all.push_back(e);
        return all;
    }
    GoodSlotView* FirstSlot(bool withGood, const ShelfView* notOn = nullptr) const {
        for (ShelfView* s : Shelves())
            if (s != notOn)
                for (auto& [slot, good] : s->FrontGoodsMap)
                    if ((good != nullptr) == withGood) return slot;
        return nullptr;
    }
    // Rearranges kinds (a small fixture): gives `good` a kind no other good has.
    static void Relabel(GoodView* good, int id) { good->ID = id; }

    std::unique_ptr<TestSupport::GameHarness> harness;
};

}  // namespace GameplayTest
