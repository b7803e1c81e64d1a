/*
 * Checks a particle effect's play state, particle count and clock without drawing anything. The
 * fixture loads an empty scene on a headless runtime, and its helper adds an effect with a 0.5 s
 * cycle, 0.3 s lifetimes and a burst of 12. Time then advances either through whole runtime frames
 * or by simulating the effect directly.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"

using namespace Engine;

namespace {

struct ParticleFixture : ::testing::Test {
    Runtime runtime{std::make_unique<HeadlessBackend>()};
    Scene* scene = nullptr;
    void SetUp() override {
        SceneManager::Register("Particles", [](Scene&) {});
        SceneManager::LoadScene("Particles");
        // The load is only pending until this call, so the active scene must be fetched after it.
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
    }
    ParticleSystem& Add(bool playOnAwake) {
        SceneObject& o = scene->CreateObject("Effect");
        // Kept off while the fields are set, so that switching it on starts the effect with these
        // values rather than the defaults.
        o.SetActive(false);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.playOnAwake = playOnAwake;
        ps.duration = 0.5f;
        ps.startLifetime = {0.3f, 0.3f};
        ps.burstCount = 12;
        o.SetActive(true);
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(0.1f);
    }
};

TEST_F(ParticleFixture, BurstPlaysForItsDurationOnTheHeadlessBackend) {
    auto& ps = Add(true);  // a pooled effect plays when its object is switched on
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 12);
    Frames(2);
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_NEAR(ps.time(), 0.2f, 1e-5f);
    Frames(2);  // 0.4 s: lifetimes of 0.3 s are over, the 0.5 s cycle is not
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    Frames(1);
    EXPECT_FALSE(ps.isPlaying());

    // Switching the object off and on again restarts it, as pools do.
    ps.gameObject().SetActive(false);
    ps.gameObject().SetActive(true);
    EXPECT_EQ(ps.particleCount(), 12);
}

TEST_F(ParticleFixture, PlayStopAndLimits) {
    auto& ps = Add(false);
    EXPECT_FALSE(ps.isPlaying());
    ps.maxParticles = 5;
    ps.rateOverTime = 100;
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 5);  // capped
    // At 100 per second this step would add 5 to the 5 still alive, so the cap must also hold for
    // continuous emission.
    ps.Simulate(0.05f);
    EXPECT_LE(ps.particleCount(), 5);

    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // live particles fade out
    // Longer than the 0.3 s lifetime, so no particle is left to keep it playing.
    ps.Simulate(1.0f);
    EXPECT_FALSE(ps.isPlaying());

    ps.Play();
    ps.Stop(true);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleFixture, LoopingReburstsAndGravityPulls) {
    auto& ps = Add(false);
    ps.looping = true;
    // Without start speed, spawn radius or drag, gravity alone moves the particles.
    ps.startSpeed = {0, 0};
    ps.shapeRadius = 0;
    ps.drag = 0;
    ps.gravity = {0, -10, 0};
    ps.Play();
    ps.Simulate(0.2f);
    // Free fall gives 0.5 * 10 * 0.2 * 0.2 = 0.2 down; the looser bound leaves room for step
    // error.
    EXPECT_LT(ps.particles()[0].position.y, -0.1f);
    ps.Simulate(0.35f);  // past the 0.5 s cycle: a new burst, old particles gone
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), 12);
    // The clock wraps with the cycle: 0.2 + 0.35 - 0.5 = 0.05.
    EXPECT_NEAR(ps.time(), 0.05f, 1e-4f);
}

}  // namespace
