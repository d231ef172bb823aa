/*
 * Checks particle counts and trail points after a known number of frames at 60 frames a second.
 * The expected values come from simple arithmetic: particles are rate times seconds, limited by
 * lifetime, cycle length and cap, while trail points depend on the distance moved and on their
 * age. Both components start working as soon as they are added, so a test that needs a clean start
 * has to stop or configure them before it runs frames.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessDriver driver{engine, 1.0 / 60.0};
};

TEST_F(EffectsTest, ParticleEmissionFollowsRateLifetimeAndStop) {
    GameObject& go = GameObject::Create("Dust");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.emissionRateOverTime = 10;
    ps.startLifetime = 100;
    driver.RunFrames(60);
    EXPECT_EQ(ps.ParticleCount(), 10);
    EXPECT_TRUE(ps.IsEmitting());
    // Emission ends but the particles stay: with a lifetime of 100 s the ten already emitted
    // outlive the next second. Passing true, as below, removes them at once.
    ps.Stop();
    driver.RunFrames(60);
    EXPECT_EQ(ps.ParticleCount(), 10);
    EXPECT_TRUE(ps.IsPlaying());  // particles still alive
    ps.Stop(true);
    EXPECT_FALSE(ps.IsPlaying());

    // Short lives: the count settles at rate x lifetime.
    ps.startLifetime = 0.5f;
    ps.emissionRateOverTime = 60;
    ps.Play();
    driver.RunFrames(120);
    // 60 a second x 0.5 s gives 30. One either way is allowed, for a birth or death that falls on
    // the edge of a frame.
    EXPECT_NEAR(ps.ParticleCount(), 30, 1);
    for (const Particle& p : ps.Particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(EffectsTest, OneShotCycleAndCap) {
    GameObject& go = GameObject::Create("Burst");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    // A new system is already emitting, so it is stopped and emptied before the cycle is set up.
    ps.Stop(true);
    ps.loop = false;
    ps.duration = 0.5f;
    ps.emissionRateOverTime = 20;
    ps.startLifetime = 10;
    ps.startSpeed = 2;
    ps.Play();
    driver.RunFrames(120);
    // One cycle of 0.5 s at 20 a second gives 10. The 2 s that have run are shorter than the 10 s
    // lifetime, so none has died.
    EXPECT_EQ(ps.ParticleCount(), 10);
    EXPECT_FALSE(ps.IsEmitting());
    // Moving along the object's forward axis (+z here), within the cone.
    for (const Particle& p : ps.Particles()) EXPECT_GT(p.velocity.z, 0.0f);
    ps.maxParticles = 12;
    ps.Emit(100);
    EXPECT_EQ(ps.ParticleCount(), 12);
}

TEST_F(EffectsTest, TrailRecordsMovingPointsAndForgetsOldOnes) {
    GameObject& go = GameObject::Create("Car");
    TrailRenderer& trail = go.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.5f;
    // 0.25 units a frame: every other frame is far enough from the last point.
    for (int i = 0; i < 10; ++i) {
        go.GetTransform().SetPosition({0, 0, 0.25f * i});
        driver.RunFrames(1);
    }
    // The object visits z = 0, 0.25 and so on up to 2.25. Points are kept at 0, 0.5, 1, 1.5 and 2,
    // and the final position is only 0.25 past the last one.
    ASSERT_EQ(trail.Points().size(), 5u);
    EXPECT_EQ(trail.Points().back().position, Vector3(0, 0, 2.0f));
    // Standing still: the old points expire, the trail keeps only its head.
    driver.RunFrames(60);
    ASSERT_EQ(trail.Points().size(), 1u);
    EXPECT_GE(trail.Points()[0].time, Time::GameTimeAsDouble() - trail.time);
    trail.emitting = false;
    go.GetTransform().SetPosition({0, 0, 10});
    // 40 frames are about 0.67 s, longer than the 0.5 s a point lives, so the remaining point
    // expires and the jump to z = 10 adds none.
    driver.RunFrames(40);
    EXPECT_TRUE(trail.Points().empty());
    trail.emitting = true;
    trail.SetEnabled(false);
    driver.RunFrames(2);
    EXPECT_TRUE(trail.Points().empty());
    trail.SetEnabled(true);
    driver.RunFrames(1);
    ASSERT_EQ(trail.Points().size(), 1u);
    EXPECT_EQ(trail.Points()[0].position, Vector3(0, 0, 10));
}

}  // namespace
