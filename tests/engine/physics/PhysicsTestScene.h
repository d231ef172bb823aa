#pragma once
// Small scene builders shared by the physics tests: a headless engine stepping
// once per frame, boxes, spheres and a four-wheeled car on flat tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"

namespace physicstest {

using namespace engine;

// One frame of 0.02 s is exactly one fixed step.
struct PhysicsScene : ::testing::Test {
    Engine engine;
    HeadlessDriver driver{engine, 0.02};
    void Steps(int n) { driver.RunFrames(n); }
};

inline GameObject& MakeBox(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false,
                           Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.GetTransform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return go;
}

inline GameObject& MakeSphere(const std::string& name, const Vector3& position, float radius, bool trigger = false,
                              Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.GetTransform().SetPosition(position);
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetTrigger(trigger);
    return go;
}

// Flat road of `tiles` boxes 40 long along +z, top surface at y = 0.
inline void MakeRoad(int tiles) {
    for (int i = 0; i < tiles; ++i)
        MakeBox("Tile" + std::to_string(i), {0, -0.5f, 40.0f * i + 15}, {10, 1, 40});
}

// The game's speed-dependent drive: strong launch, weaker above 6 and 12 m/s,
// torque set only below 13.5 m/s with all four wheels down.
struct TorqueSchedule : Behaviour {
    std::vector<WheelCollider*> wheels;
    Rigidbody* body = nullptr;
    float factor = 1.15f;
    float motorPower = 5500;
    bool driving = true;
    int minGrounded = 4;  // lowest count of grounded wheels seen while driving
    void FixedUpdate() override {
        if (!driving) return;
        float vz = body->Velocity().z;
        int grounded = 0;
        for (auto* w : wheels) grounded += w->IsGrounded() ? 1 : 0;
        if (Time::FixedStepCount() > 50) minGrounded = std::min(minGrounded, grounded);
        if (vz < 13.5f && grounded >= 4)
            for (auto* w : wheels) w->SetMotorTorque(motorPower * factor);
        motorPower = vz < 6 ? 5500.0f : vz < 12 ? 700.0f : 100.0f;
    }
};

struct Car {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
    TorqueSchedule* drive = nullptr;
};

// A 1500 kg car with its body box and four wheels of radius 0.6, standing on the road at x.
inline Car MakeCar(const std::string& name, float x, float z = 0) {
    Car car;
    GameObject& root = GameObject::Create(name);
    root.GetTransform().SetPosition({x, 0.7f, z});
    car.root = &root;
    auto& body = root.AddComponent<BoxCollider>();
    body.SetSize({1.8f, 0.6f, 4.0f});
    body.SetCenter({0, 0.5f, 0});  // high enough that even small wheels carry it
    car.body = &root.AddComponent<Rigidbody>();
    car.body->SetMass(1500);
    car.body->SetDrag(0.05f);
    car.body->SetCenterOfMass({0, -0.5f, 0});
    const Vector3 mounts[] = {{-0.9f, 0, 1.3f}, {0.9f, 0, 1.3f}, {-0.9f, 0, -1.3f}, {0.9f, 0, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = GameObject::Create(name + " Wheel" + std::to_string(i), &root.GetTransform());
        w.GetTransform().SetLocalPosition(mounts[i]);
        auto& wheel = w.AddComponent<WheelCollider>();
        wheel.SetRadius(0.6f);
        wheel.SetSuspensionDistance(0.3f);
        car.wheels.push_back(&wheel);
    }
    car.drive = &root.AddComponent<TorqueSchedule>();
    car.drive->wheels = car.wheels;
    car.drive->body = car.body;
    return car;
}

inline int GroundedCount(const Car& car) {
    int n = 0;
    for (auto* w : car.wheels) n += w->IsGrounded() ? 1 : 0;
    return n;
}

}  // namespace physicstest
