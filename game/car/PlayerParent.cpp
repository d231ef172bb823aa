/*
 * Copies the car's pose to its sibling follower in each physics step.
 */
#include "game/car/PlayerParent.h"

using namespace engine;

void PlayerParent::FixedUpdate() {
    Transform* car = tf().GetChild(0);
    Transform* follower = tf().GetChild(1);
    if (!car || !follower) return;
    // The offset is not rotated with the car.
    follower->SetPosition(car->Position() + Vector3{0, 0.1f, -0.1f});
    follower->SetRotation(car->Rotation());
}
