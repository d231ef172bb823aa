#pragma once
// Base of the game's behaviours: the state and input questions every
// behaviour asks before acting, and its own object, transform and rigid body.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

class MB : public engine::Behaviour {
public:
    static bool IsStarting();
    static bool IsPlaying();
    static bool IsPause();
    static bool IsLevelCompleted();
    static bool IsGameOver();
    static bool IsSettings();
    static bool IsShifting();

    static bool IsClick();   // primary pointer held this frame
    static bool IsDown();    // went down this frame
    static bool IsUp();      // went up this frame
    static engine::Vector3 MP();  // pointer position in screen pixels, z = 0
    static float DT();       // scaled frame time, seconds

    engine::GameObject& go() const { return GetGameObject(); }
    engine::Transform& tf() const { return GetTransform(); }
    // The object's rigid body, looked up on first use and again after the
    // cached one was destroyed; null when there is none.
    engine::Rigidbody* rb();

    engine::Vector3 mp;  // scratch pointer position for drag-tracking subclasses

protected:
    engine::Ref<engine::Rigidbody> _rb;
};
