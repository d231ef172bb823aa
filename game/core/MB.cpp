/*
 * Forwards the state, input and frame-time questions to A, so behaviours can ask them through
 * their base class; only the rigid body lookup keeps anything here.
 */
#include "game/core/MB.h"

#include "engine/physics/Rigidbody.h"
#include "game/core/A.h"

bool MB::IsStarting() { return A::IsStarting(); }
bool MB::IsPlaying() { return A::IsPlaying(); }
bool MB::IsPause() { return A::IsPause(); }
bool MB::IsLevelCompleted() { return A::IsLevelCompleted(); }
bool MB::IsGameOver() { return A::IsGameOver(); }
bool MB::IsSettings() { return A::IsSettings(); }
bool MB::IsShifting() { return A::IsShifting(); }
bool MB::IsClick() { return A::IsClick(); }
bool MB::IsDown() { return A::IsDown(); }
bool MB::IsUp() { return A::IsUp(); }
engine::Vector3 MB::MP() { return A::MP(); }
float MB::DT() { return A::DT(); }

engine::Rigidbody* MB::rb() {
    // An empty result is not remembered, so an object without a body is searched again at each
    // call.
    if (!_rb) _rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    return _rb.Get();
}
