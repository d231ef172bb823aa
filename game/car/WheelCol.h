#pragma once
// A wheel's terrain sensor: a sphere that follows its physics wheel, counts
// the terrain tiles it touches and remembers the kind of the last one.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/MB.h"

class WheelCol : public MB {
public:
    engine::Ref<engine::WheelCollider> wheelCollider;
    int GT = 0;  // terrain volumes overlapped (entered minus left)
    engine::Quaternion _rot;
    engine::Vector3 _Pos;
    engine::Ref<engine::SphereCollider> sphereCollider;
    std::string ColyTile;  // tag of the last terrain volume entered; empty before the first

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Keeps the sphere on its wheel, a quarter unit larger than the wheel.
    void Follow();
};

// The terrain tag of a collider's object among the seven of the player's car
// (in the order the sensors test them); null for anything else. No copy: the
// sensors ask on every step they touch something.
const std::string* TerrainTagOf(const engine::Collider& other, const char* const* order);
