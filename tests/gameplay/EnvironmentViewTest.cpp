/*
 * Checks the order in which a room changes its wall colour. Sequence builds a small scene with a
 * given palette and random seed, changes the colour several times and returns the names shown,
 * which the tests compare with the rules for shuffled cycles without repeats.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/Level/EnvironmentView.h"

using Engine::Color;
using Game::Level::EnvironmentView;

namespace {

const Color kRose{0.95f, 0.80f, 0.78f, 1}, kSage{0.78f, 0.88f, 0.80f, 1}, kSky{0.76f, 0.85f, 0.95f, 1};

std::string Name(const Color& c) {
    if (c == kRose) return "rose";
    if (c == kSage) return "sage";
    if (c == kSky) return "sky";
    // A colour outside the three shows up as its hex value, so a failed comparison tells what was
    // on the wall.
    return c.ToHexRGBA();
}

// The wall colours shown by `calls` changes of a room with this palette, under a given seed.
std::vector<std::string> Sequence(std::vector<Color> palette, unsigned seed, int calls) {
    // Seeding before the room exists makes each sequence repeatable.
    Engine::Random::InitState(seed);
    Engine::Scene scene("Room", 0);
    auto& wall = scene.CreateObject("BackWall").AddComponent<Engine::MeshRenderer>();
    wall.SetSharedMaterial(std::make_shared<Engine::Material>());
    auto& room = scene.CreateObject("Environment").AddComponent<EnvironmentView>();
    room.SetWallColors(std::move(palette));
    room.SetWallRenderer(&wall);
    std::vector<std::string> shown;
    for (int i = 0; i < calls; ++i) {
        room.ChangeColor();
        // The room's own record and the renderer's material must agree after each change.
        EXPECT_EQ(wall.material().color, room.WallColor());
        shown.push_back(Name(wall.material().color));
    }
    return shown;
}

TEST(WallColors, OneColourIsAppliedOnceAndThenKept) {
    EXPECT_EQ(Sequence({kRose}, 1, 4), (std::vector<std::string>{"rose", "rose", "rose", "rose"}));
}

TEST(WallColors, TwoColoursAlternateAcrossEveryCycle) {
    std::set<std::string> openers;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const auto s = Sequence({kRose, kSage}, seed, 9);
        openers.insert(s[0]);
        // The comparison also spans the joins between cycles, where a fresh shuffle could
        // otherwise repeat the last colour.
        for (size_t i = 1; i < s.size(); ++i) EXPECT_NE(s[i], s[i - 1]) << "seed " << seed << " call " << i;
    }
    EXPECT_EQ(openers.size(), 2u);  // the first cycle is shuffled
}

TEST(WallColors, ThreeColoursShowEachOnceThenCyclesOfTheTwoOthers) {
    const std::set<std::string> all{"rose", "sage", "sky"};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const auto s = Sequence({kRose, kSage, kSky}, seed, 11);
        // The opening cycle uses the whole palette, in any order.
        EXPECT_EQ(std::set<std::string>(s.begin(), s.begin() + 3), all) << "seed " << seed;
        // Calls 4-5, 6-7, ...: the two colours other than the one shown just before the cycle.
        for (size_t i = 3; i + 1 < s.size(); i += 2) {
            std::set<std::string> others = all;
            others.erase(s[i - 1]);
            EXPECT_EQ((std::set<std::string>{s[i], s[i + 1]}), others) << "seed " << seed << " call " << i;
        }
    }
}

}  // namespace
