/*
 * Checks the shortcuts for freezing, stopping and switching gravity on a body. A fresh engine and
 * body are built for each test, so constraints and velocities don't carry over between them,
 * though steps within one test build on each other.
 */
#include "util/ExtensionRigidbody.h"

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"

using engine::RigidbodyConstraints;

class ExtensionRigidbodyTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Needs the engine above it to be constructed first, so the member order matters.
    engine::Rigidbody& body = engine::GameObject::Create("crate").AddComponent<engine::Rigidbody>();
};

TEST_F(ExtensionRigidbodyTest, FreezesReplaceTheWholeSet) {
    using R = RigidbodyConstraints;
    // The flags run position x, y, z and then rotation x, y, z, so the first, third and fifth
    // select position X, position Z and rotation Y.
    ExtensionRigidbody::Constraints(body, true, false, true, false, true, false);
    EXPECT_EQ(body.Constraints(), R::FreezePositionX | R::FreezePositionZ | R::FreezeRotationY);
    ExtensionRigidbody::FreezeRot(body);
    EXPECT_EQ(body.Constraints(), R::FreezeRotation);  // the earlier position freezes are gone
    ExtensionRigidbody::FreezePos(body);
    EXPECT_EQ(body.Constraints(), R::FreezePosition);
    ExtensionRigidbody::FreezeAll(body);
    EXPECT_EQ(body.Constraints(), R::FreezeAll);
    ExtensionRigidbody::None(body);
    EXPECT_EQ(body.Constraints(), R::None);
    ExtensionRigidbody::Constraints(body, false, false, false, true, false, true);
    EXPECT_EQ(body.Constraints(), R::FreezeRotationX | R::FreezeRotationZ);
}

TEST_F(ExtensionRigidbodyTest, StopsLinearMotionOnly) {
    body.SetVelocity({1, 2, 3});
    body.SetAngularVelocity({0, 4, 0});
    ExtensionRigidbody::V0(body);
    EXPECT_EQ(body.Velocity(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(body.AngularVelocity(), engine::Vector3(0, 4, 0));
}

TEST_F(ExtensionRigidbodyTest, GravitySwitch) {
    EXPECT_TRUE(body.UseGravity());
    ExtensionRigidbody::NoG(body);
    EXPECT_FALSE(body.UseGravity());
    ExtensionRigidbody::UseG(body, true);
    EXPECT_TRUE(body.UseGravity());
}
