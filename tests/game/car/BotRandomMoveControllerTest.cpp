// The wandering bot: a new heading every few seconds, eased towards, driven
// at constant speed on its own plane while the race runs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/BotRandomMoveController.h"
#include "tests/game/core/GameFixture.h"

namespace {

using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

// A lone bot with a body and a collider, 3 units up and with no ground below: if gravity or a free
// height were left on, it would show as a change in y.
class BotMover : public GameFixture {
protected:
    void SetUp() override {
        engine::GameObject& go = engine::GameObject::Create("Bot");
        go.GetTransform().SetPosition({0, 3, 0});
        go.AddComponent<engine::BoxCollider>();
        body = &go.AddComponent<Rigidbody>();
        mover = &go.AddComponent<BotRandomMoveController>();
    }
    // The velocity a heading of `deg` degrees gives at the default speed.
    static Vector3 Heading(float deg) {
        // Headings count from +z towards +x, so 90 degrees gives (10, 0, 0).
        const float r = deg * 3.14159265f / 180;
        return {10 * std::sin(r), 0, 10 * std::cos(r)};
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
    Rigidbody* body = nullptr;
    BotRandomMoveController* mover = nullptr;
};

TEST_F(BotMover, FloatsWithItsHeightAndTurnFrozen) {
    driver.RunFrames(1);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
}

TEST_F(BotMover, StandsStillAndDrawsNothingOutsideTheRace) {
    // The scripted draws act as a counter: if any were taken while the race is not running, fewer
    // than two would be left.
    engine::Random::ScopedScript script({2, 0.25});
    for (GameState s : {GameState::Starting, GameState::Pause, GameState::Settings, GameState::GameOver}) {
        GameController::State = s;
        // Set again for each state, so the zero below has to come from the mover and not from the
        // state before.
        body->SetVelocity({3, 0, 3});
        driver.RunFrames(2);
        EXPECT_EQ(body->Velocity(), Vector3::zero) << static_cast<int>(s);
        EXPECT_EQ(engine::Random::ScriptLeft(), 2u) << "no heading drawn";
        EXPECT_EQ(mover->dt, 0);
    }
}

TEST_F(BotMover, EasesTowardEachDrawnHeadingAndDrawsAgainWhenItsTimeIsUp) {
    // One frame outside the race gets the start-up done before the script is in force.
    driver.RunFrames(1);
    GameController::State = GameState::Playing;
    // Seconds to the next heading, then the heading as a fraction of a turn.
    engine::Random::ScopedScript script({2, 0.25, 1.5, 0.75});
    // The first racing frame draws 2 seconds and 0.25 of a turn, 90 degrees, then eases by 5 / 60
    // = 1/12 of the gap: 7.5 degrees.
    driver.RunFrames(1);
    EXPECT_EQ(mover->t, 2);
    EXPECT_EQ(mover->angle, 90);
    EXPECT_NEAR(mover->curAngle, 7.5f, 1e-4f) << "a twelfth of the way at 1/60 s and rate 5";
    ExpectNear(body->Velocity(), Heading(7.5f), 1e-3f);

    // Still inside the two seconds, yet long enough for the easing to close nearly the whole gap.
    driver.RunSeconds(1.5);
    EXPECT_EQ(engine::Random::ScriptLeft(), 2u) << "still the first heading";
    EXPECT_NEAR(mover->curAngle, 90, 0.1f);
    ExpectNear(body->Velocity(), Heading(90), 0.02f);
    const Vector3 at = body->GetTransform().Position();
    EXPECT_NEAR(at.y, 3, 1e-4f) << "no gravity, height frozen";
    EXPECT_GT(at.x, 10) << "driven along its heading";

    driver.RunSeconds(0.6);  // past the two seconds
    EXPECT_EQ(engine::Random::ScriptLeft(), 0u);
    EXPECT_EQ(mover->t, 1.5f);
    EXPECT_EQ(mover->angle, 270);
    // The new heading is 180 degrees away, so both ways round are equally long; the angle has to
    // rise towards 270.
    EXPECT_GT(mover->curAngle, 90);
    // The speed keeps its 10 in the middle of the turn: the heading is eased, not the velocity
    // vector.
    EXPECT_NEAR(body->Velocity().Magnitude(), 10, 1e-3f);

    GameController::State = GameState::Pause;
    driver.RunFrames(1);
    EXPECT_EQ(body->Velocity(), Vector3::zero);
}

}  // namespace
