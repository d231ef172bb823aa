/*
 * Checks that bodies marked to survive a scene load keep simulating in the next scene, while the
 * old scene's colliders are gone. A crate and a car settle on one ground, then drop onto a lower
 * one after a second load.
 */
#include "engine/core/Scene.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using SceneLoadTest = PhysicsScene;

// Each scene gets a fresh simulated world; persistent bodies are carried into
// it and the old scene's colliders must not linger there.
TEST_F(SceneLoadTest, PersistentBodiesFallAndLandInTheNextScene) {
    // The ground's top is at y = 0 and the pillar's at y = 10, beyond the ground's edge at x = 20.
    SceneManager::RegisterScene("Hills", [] {
        MakeBox("HillsGround", {0, -0.5f, 0}, {40, 1, 40});
        MakeBox("Pillar", {30, 5, 0}, {2, 10, 2});
    });
    // The top is at y = -5, five below the first ground, and wide enough to lie under the old
    // pillar's place.
    SceneManager::RegisterScene("Valley", [] { MakeBox("ValleyGround", {0, -5.5f, 0}, {80, 1, 80}); });

    GameObject& crate = MakeBox("Crate", {-5, 3, 0}, {1, 1, 1});
    auto& crateBody = crate.AddComponent<Rigidbody>();
    SceneManager::DontDestroyOnLoad(crate);
    Car car = MakeCar("Car", 5);
    car.drive->driving = false;
    SceneManager::DontDestroyOnLoad(*car.root);

    SceneManager::LoadScene("Hills");
    Steps(100);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(GroundedCount(car), 4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({30, 20, 0}, Vector3::down, 40, Physics::kDefaultRaycastLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "Pillar");
    const float carRestY = car.root->GetTransform().Position().y;

    crateBody.SetVelocity({2, 0, 0});  // motion carries over into the new world
    SceneManager::LoadScene("Valley");
    Steps(5);
    EXPECT_NEAR(crateBody.Velocity().x, 2, 1e-4f);
    // Five steps of free fall give about -0.98, so the old ground no longer holds the bodies up.
    EXPECT_LT(crateBody.Velocity().y, -0.5f);
    EXPECT_LT(car.body->Velocity().y, -0.5f);
    ASSERT_TRUE(Physics::Raycast({30, 20, 0}, Vector3::down, 40, Physics::kDefaultRaycastLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "ValleyGround");
    // From y = 20 to the new ground at -5 is 25; a leftover pillar would stop the ray at 10.
    EXPECT_NEAR(hit.distance, 25, 1e-3f);

    Steps(150);
    EXPECT_NEAR(crate.GetTransform().Position().y, -4.5f, 0.05f);
    EXPECT_NEAR(crateBody.Velocity().Magnitude(), 0, 0.05f);
    EXPECT_EQ(GroundedCount(car), 4);
    EXPECT_NEAR(car.root->GetTransform().Position().y, carRestY - 5, 0.05f);
}

}  // namespace
}  // namespace physicstest
