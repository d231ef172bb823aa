#pragma once
// One physics wheel of a car and the holder of its model.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"

enum class Axel { Front = 0, Rear = 1 };

struct Wheels4 {
    engine::Ref<engine::GameObject> model;  // the holder; its first child is the mounted wheel model
    engine::Ref<engine::WheelCollider> collider;
    Axel axel = Axel::Front;
};
