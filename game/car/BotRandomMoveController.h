#pragma once
// A wandering mover: every few seconds a new heading, eased towards, driven
// at a constant speed on the ground plane while the race runs.
#include "engine/math/Vector3.h"
#include "game/core/MB.h"

class BotRandomMoveController : public MB {
public:
    float velocity = 10;  // m/s
    float rotSpeed = 5;   // easing rate of the heading, per second
    float minTime = 1.5f;  // seconds between heading changes, lower bound
    float maxTime = 3;
    float curAngle = 0;  // degrees about y
    float angle = 0;     // target heading, degrees
    float t = 0;         // seconds until the next heading
    float dt = 0;        // seconds since the last heading
    engine::Vector3 vel;

    void Start() override;
    void Update() override;
};
