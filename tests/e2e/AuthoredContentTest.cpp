// The authored goods and walls as the game shows them: every kind fits a slot, the configuration's
// default goods agree with the full list, and every wall of the level table fits a portrait screen with
// thumb-sized slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/Config/GameConfig.h"
#include "game/Config/GoodConfig.h"
#include "game/Config/LevelsConfig.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "support/GameHarness.h"

using TestSupport::GameHarness;

namespace {

constexpr float kThumbPixels = 120.0f;  // smallest slot width on the 1080x2340 reference screen

struct ScreenRect {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// The screen rectangle covered by the front face of a slot's touch box (the face a touch ray meets).
ScreenRect Project(const Engine::Camera& camera, const Engine::BoxCollider& box) {
    const auto& t = box.gameObject().transform();
    ScreenRect r;
    for (int k = 0; k < 4; ++k) {
        glm::vec3 corner = box.center + 0.5f * box.size * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, -1);
        glm::vec3 s = camera.WorldToScreenPoint(t.TransformPoint(corner));
        r.minX = std::min(r.minX, s.x), r.maxX = std::max(r.maxX, s.x);
        r.minY = std::min(r.minY, s.y), r.maxY = std::max(r.maxY, s.y);
    }
    return r;
}

Game::Config::GameConfig& Config(GameHarness& h) {
    return *h.Get<Game::Config::GameConfig>();
}

// The first level number that uses each distinct wall of the table, the tutorial's included.
std::vector<int> OneLevelPerWall(GameHarness& probe) {
    std::vector<int> levels;
    std::set<const void*> seen;
    const auto& infos = Config(probe).LevelsConfig->Infos;
    for (size_t k = 0; k < infos.size(); ++k)
        if (seen.insert(infos[k].Prefab.get()).second) levels.push_back(int(k));
    return levels;
}

void CheckWall(int level, int width, int height, bool checkThumbSize) {
    GameHarness::Options o;
    o.width = width;
    o.height = height;
    GameHarness h(o);
    h.SaveModelAtLevel(level);
    h.LoadScene("Gameplay");
    h.StepFrames(2);
    auto* levelView = h.scene().FindObjectOfType<Game::Level::LevelView>();
    ASSERT_NE(levelView, nullptr) << h.Dump();
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const std::string where =
        "level " + std::to_string(level) + " at " + std::to_string(width) + "x" + std::to_string(height);

    std::vector<Game::Level::ShelfView*> shelves;
    levelView->gameObject().GetComponentsInChildren(shelves);
    ASSERT_FALSE(shelves.empty()) << where;
    std::vector<ScreenRect> rects;
    for (auto* shelf : shelves) {
        std::vector<Game::Level::GoodSlotView*> slots;
        shelf->gameObject().GetComponentsInChildren(slots);
        EXPECT_EQ(slots.size(), 3u) << where << ": shelf " << shelf->gameObject().name();
        for (auto* slot : slots) {
            auto* box = slot->gameObject().GetComponent<Engine::BoxCollider>();
            ASSERT_NE(box, nullptr) << where;
            ScreenRect r = Project(*camera, *box);
            EXPECT_GE(r.minX, 0.0f) << where << ": a slot leaves the screen on the left";
            EXPECT_LE(r.maxX, float(width)) << where << ": a slot leaves the screen on the right";
            EXPECT_GE(r.minY, 0.0f) << where;
            EXPECT_LE(r.maxY, float(height)) << where;
            if (checkThumbSize) {
                EXPECT_GE(r.maxX - r.minX, kThumbPixels) << where;
            }
            rects.push_back(r);
        }
    }
    // Front faces of neighbouring boxes may touch but never overlap by more than a sliver.
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b) {
            float w = std::min(rects[a].maxX, rects[b].maxX) - std::max(rects[a].minX, rects[b].minX);
            float hgt = std::min(rects[a].maxY, rects[b].maxY) - std::max(rects[a].minY, rects[b].minY);
            EXPECT_FALSE(w > 4.0f && hgt > 4.0f)
                << where << ": slot boxes " << a << " and " << b << " overlap";
        }
}

}  // namespace

TEST(AuthoredContent, EveryKindOfGoodFitsASlotAndTheDefaultsAgreeWithTheFullList) {
    GameHarness h;
    h.LoadScene("Gameplay");
    h.StepFrames(1);
    auto& config = Config(h);
    ASSERT_FALSE(config.DefaultGoodsMap.empty());
    // Each default good is the very config listed at its ID, and none is premium.
    for (const auto& [id, good] : config.DefaultGoodsMap) {
        EXPECT_EQ(config.GoodsMap.Find(id), good.get()) << "default good with stored ID " << id;
        EXPECT_FALSE(good->IsPremium) << "default good " << id;
    }
    bool anyPremium = false;
    std::set<const void*> templates;
    for (const auto& [id, good] : config.GoodsMap) {
        anyPremium |= good->IsPremium;
        ASSERT_NE(good->Prefab, nullptr) << "good " << id;
        EXPECT_TRUE(templates.insert(good->Prefab.get()).second) << "good " << id << " shares a template";
        Engine::SceneObject* copy = Engine::Instantiate(*good->Prefab, h.scene());
        EXPECT_NE(copy->GetComponent<Game::Level::GoodView>(), nullptr) << good->Prefab->file();
        std::vector<Engine::MeshRenderer*> renderers;
        copy->GetComponentsInChildren(renderers);
        ASSERT_FALSE(renderers.empty()) << good->Prefab->file();
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (auto* r : renderers) {
            Engine::Bounds b = r->bounds();  // the copy stands at the origin, unturned
            lo = glm::min(lo, b.min());
            hi = glm::max(hi, b.max());
        }
        // Inside the smallest slot box (0.76 x 0.86 x 0.8, base on the board), standing on its base.
        EXPECT_LE(hi.x - lo.x, 0.70f) << good->Prefab->file();
        EXPECT_LE(hi.z - lo.z, 0.60f) << good->Prefab->file();
        EXPECT_LE(hi.y, 0.84f) << good->Prefab->file();
        EXPECT_NEAR(lo.y, 0.0f, 0.03f) << good->Prefab->file() << " does not stand on its base";
        EXPECT_NEAR((lo.x + hi.x) * 0.5f, 0.0f, 0.08f) << good->Prefab->file() << " is off its slot's centre";
        copy->Destroy();
    }
    EXPECT_TRUE(anyPremium);
}

TEST(AuthoredContent, TheTutorialWallHoldsWholeTriplesOfHandPlacedGoods) {
    GameHarness h;
    h.LoadScene("Gameplay");
    h.StepFrames(1);
    const auto& infos = Config(h).LevelsConfig->Infos;
    ASSERT_FALSE(infos.empty());
    Engine::SceneObject* wall = Engine::Instantiate(*infos[0].Prefab, h.scene());
    std::vector<Game::Level::GoodView*> goods;
    wall->GetComponentsInChildren(goods);
    EXPECT_FALSE(goods.empty());
    EXPECT_EQ(goods.size() % 3, 0u) << "the tutorial could never be cleared";
}

TEST(AuthoredContent, EveryWallFitsPortraitScreensWithThumbSizedSlots) {
    std::vector<int> levels;
    {
        GameHarness probe;
        probe.LoadScene("Gameplay");
        probe.StepFrames(1);
        levels = OneLevelPerWall(probe);
    }
    ASSERT_GE(levels.size(), 2u);
    for (int level : levels) {
        CheckWall(level, 1080, 2340, true);   // the reference phone
        CheckWall(level, 1080, 2520, false);  // the narrowest phones (21:9)
    }
}
