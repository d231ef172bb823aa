/*
 * Drives the camera rig, the tutorial hand and the boost view through a running game scene and
 * checks where they end up. The fixture starts the main scene, and the tests then move the car or
 * start a zoom, let frames pass and compare positions. Zooms share one static flag, so a running
 * zoom shuts out a second one, while an offset zoom leaves that flag alone. The pure functions,
 * the follow step and the field of view, are checked from tables without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "game/camera/BoostView.h"
#include "game/camera/CameraController.h"
#include "game/car/Player.h"
#include "game/camera/TutorialHand.h"
#include "game/core/A.h"
#include "game/ui/CanvasController.h"
#include "tests/game/core/GameFixture.h"

// Unsmoothed, the step lands on the target whatever the time. Smoothed, it covers speed x dt of
// the way, capped at the whole: 5 x 0.1 is half of 10, so 5, while 5 x 1 would overshoot to 50
// without the cap.
TEST(FollowStepTest, RigidOrSmoothed) {
    const engine::Vector3 p{0, 0, 0}, target{10, 0, 0};
    const struct {
        bool smooth;
        float speed, dt, x;
    } cases[] = {{false, 5, 0.016f, 10}, {true, 5, 0.1f, 5}, {true, 5, 0.2f, 10}, {true, 5, 1, 10}, {true, 5, 0, 0}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(FollowStep(p, target, c.smooth, c.speed, c.dt).x, c.x) << c.dt;
}

namespace {

class CameraTest : public GameFixture {
protected:
    void SetUp() override { StartMain(); }
    CameraController& cm() { return *A::CM(); }
};

}  // namespace

// The time is distance x duration / magnitude: 10 units at magnitude 5 over 2 seconds take 4. A
// zero or negative magnitude gives 0 instead of a division by zero or a negative time.
TEST_F(CameraTest, ZoomTimes) {
    const engine::Vector3 at = cm().tf().Position();
    const struct {
        float magnitude, duration, distance, seconds;
    } cases[] = {{10, 1, 20, 2}, {10, 1, 0, 0}, {0, 1, 20, 0}, {5, 2, 10, 4}, {-10, 1, 20, 0}};
    for (auto& c : cases) {
        cm().zoomMagnitude = c.magnitude;
        cm().zoomDuration = c.duration;
        EXPECT_FLOAT_EQ(cm().ZoomTime(at + engine::Vector3(c.distance, 0, 0)), c.seconds) << c.magnitude;
    }
}

TEST_F(CameraTest, ZoomsJumpWhenThereIsNoWayToGo) {
    const engine::Vector3 at = cm().tf().Position();
    cm().Zoom(at);  // duration 0: there at once, flag cleared
    EXPECT_FALSE(CameraController::IsZoom);
    // With no magnitude the computed time is 0, so this zoom also has to jump and leave the flag
    // cleared.
    cm().zoomMagnitude = 0;
    cm().Zoom(at + engine::Vector3(0, 5, 0));
    EXPECT_EQ(cm().tf().Position(), at + engine::Vector3(0, 5, 0));
    EXPECT_FALSE(CameraController::IsZoom);
}

TEST_F(CameraTest, ASecondZoomWaitsForNothing) {
    const engine::Vector3 at = cm().tf().Position();
    cm().Zoom(at + engine::Vector3(0, 10, 0), 1);
    EXPECT_TRUE(CameraController::IsZoom);
    cm().Zoom(at + engine::Vector3(50, 0, 0), 0);  // ignored, not even the final jump
    // Longer than the one-second zoom, so a second zoom that had merely been queued would show in
    // the final position.
    driver.RunSeconds(1.5);
    EXPECT_FALSE(CameraController::IsZoom);
    EXPECT_EQ(cm().tf().Position(), at + engine::Vector3(0, 10, 0));
}

TEST_F(CameraTest, OffsetZoomMovesTheRigAndKeepsTheNewOffsetForTheFollow) {
    cm().isSmooth = false;
    const engine::Vector3 at = cm().tf().Position();
    cm().OffsetZoom(at);  // no way to go: there at once, the offset as it was
    EXPECT_EQ(cm().tf().Position(), at);
    EXPECT_EQ(cm().deltaOffset, engine::Vector3::zero);

    const engine::Vector3 shift{0, 4, -6};
    cm().OffsetZoom(at + shift);  // 7.2 units at 10 a second
    driver.RunSeconds(0.3);
    const engine::Vector3 half = cm().deltaOffset;
    EXPECT_GT(half.y, 0);
    EXPECT_LT(half.y, shift.y) << "eased on the way";
    // The ratio stays at -6 / 4 = -1.5, so both axes are eased by the same fraction.
    EXPECT_NEAR(half.z / half.y, shift.z / shift.y, 1e-4f) << "along the shift";
    EXPECT_EQ(cm().tf().Position(), at) << "the rig waits for the end (no follow on the menu)";
    // 0.9 s in all, past the 0.72 s that 7.2 units take.
    driver.RunSeconds(0.6);
    EXPECT_EQ(cm().tf().Position(), at + shift);
    EXPECT_NEAR((cm().deltaOffset - shift).Magnitude(), 0, 1e-3f);

    // Racing, the rig follows the car from the shifted offset.
    engine::Transform& car = A::Player()->tf();
    GameController::State = GameState::Playing;
    car.SetPosition(car.Position() + engine::Vector3(0, 0, 10));
    driver.RunFrames(2);
    const engine::Vector3 want = car.Position() + cm().offset + cm().deltaOffset;
    EXPECT_NEAR((cm().tf().Position() - want).Magnitude(), 0, 1e-4f);
    EXPECT_NEAR(cm().tf().Position().y - car.Position().y, cm().offset.y + shift.y, 1e-3f);
}

TEST_F(CameraTest, OffsetZoomOfGivenLengthEndsOnTime) {
    const engine::Vector3 at = cm().tf().Position();
    const engine::Vector3 to = at + engine::Vector3(3, 0, 0);
    cm().OffsetZoom(to, 0.5f);
    // At the default 10 a second, 3 units would be done after 0.3 s; a rig still at rest after 0.4
    // s shows that the given half second is used.
    driver.RunSeconds(0.4);
    EXPECT_EQ(cm().tf().Position(), at);
    EXPECT_FALSE(CameraController::IsZoom) << "an offset zoom does not hold off a zoom";
    driver.RunSeconds(0.2);
    EXPECT_EQ(cm().tf().Position(), to);
}

TEST_F(CameraTest, ShakeReturnsTheCameraHome) {
    engine::Camera* cam = A::Cam();
    ASSERT_TRUE(cam);
    cam->GetTransform().SetLocalPosition({1, 1, 1});
    cm().Shake(0, 1);
    EXPECT_EQ(cam->GetTransform().LocalPosition(), engine::Vector3::zero);
    cm().Shake(0.2f, 0.5f);
    driver.RunFrames(2);
    // Up to 0.5 on each of two axes makes a diagonal of 0.5 x 1.4142; the limit is rounded up a
    // little.
    EXPECT_LE(cam->GetTransform().LocalPosition().Magnitude(), 0.5f * 1.4143f);
    driver.RunSeconds(0.5);
    EXPECT_EQ(cam->GetTransform().LocalPosition(), engine::Vector3::zero);
}

TEST_F(CameraTest, FollowsWhileRacingOnly) {
    engine::Transform& car = A::Player()->tf();
    const engine::Vector3 offset = cm().tf().Position() - car.Position();
    EXPECT_EQ(cm().offset, offset);
    car.SetPosition(car.Position() + engine::Vector3(0, 0, 10));
    driver.RunFrames(5);
    EXPECT_NE(cm().tf().Position(), car.Position() + offset);  // still on the menu
    A::CC()->Play();
    // Smoothing would leave the rig trailing behind the car, and the exact comparison below would
    // fail.
    cm().isSmooth = false;
    driver.RunFrames(2);
    EXPECT_EQ(cm().tf().Position(), car.Position() + offset);
}

TEST_F(CameraTest, WithoutAFollowedObjectTheOffsetIsZero) {
    engine::GameObject& go = engine::GameObject::Create("Rig2");
    go.GetTransform().SetPosition({3, 4, 5});
    CameraController& rig = go.AddComponent<CameraController>();
    driver.RunFrames(1);
    EXPECT_EQ(rig.offset, engine::Vector3::zero);
}

TEST_F(CameraTest, TutorialHandLoopsAlongItsPath) {
    engine::GameObject& go = engine::GameObject::Create("Hand");
    // Kept inactive until its points, spacing and picture are set, so that activation finds them
    // in place.
    go.SetActive(false);
    TutorialHand& hand = go.AddComponent<TutorialHand>();
    hand.points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    hand.spacing = 2;
    engine::GameObject& pic = engine::GameObject::Create("Picture");
    hand.handTf = engine::Ref<engine::Transform>(&pic.GetTransform());
    go.SetActive(true);
    driver.RunFrames(1);
    ASSERT_GE(hand.lis.size(), 2u);
    // The samples lie 2 apart, so distance 2k is sample k. The last value runs one past a full lap
    // and must wrap to sample 1.
    for (int k : {0, 1, 3, static_cast<int>(hand.lis.size()) + 1}) {
        EXPECT_EQ(hand.GetPoint(2.0f * k), hand.lis[k % hand.lis.size()]) << k;
    }
    // No path or no spacing: the hand stays put.
    for (float spacing : {0.0f, -1.0f}) {
        hand.spacing = spacing;
        pic.GetTransform().SetPosition({7, 7, 7});
        driver.RunFrames(2);
        EXPECT_EQ(pic.GetTransform().Position(), engine::Vector3(7, 7, 7));
        EXPECT_EQ(hand.GetPoint(3), engine::Vector3::zero);
    }
    hand.spacing = 2;
    // The spacing is valid again, so the empty path alone has to keep the hand still.
    hand.lis.clear();
    driver.RunFrames(1);
    EXPECT_EQ(pic.GetTransform().Position(), engine::Vector3(7, 7, 7));
}

// The view grows linearly from 60 at speed 13.5 to 66 at 14.5, so 14 gives 63. Outside that band
// it is clamped, and a speed that is not a number falls back to 60.
TEST(BoostViewTest, TheViewWidensWithSpeedPastTheCruise) {
    const float cases[][2] = {{0, 60}, {13.5f, 60}, {14.0f, 63}, {14.5f, 66}, {30, 66}, {-5, 60}, {NAN, 60}};
    for (auto& c : cases) EXPECT_NEAR(BoostFov(60, 6, c[0]), c[1], 1e-3f) << c[0];
}
