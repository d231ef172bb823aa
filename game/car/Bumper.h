#pragma once
// A bumper model of the car: shows an effect while the car is inside an
// obstacle group of the matching kind.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/MB.h"

class Bumper : public MB {
public:
    engine::Ref<engine::GameObject> Snow;  // inside a "Cement" group
    engine::Ref<engine::GameObject> Mud;   // inside a "MudParent" group
    engine::Ref<engine::GameObject> Wood;  // inside a "WoodParent" group

    void HideEffects();
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
