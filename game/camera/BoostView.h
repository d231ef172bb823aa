#pragma once
// The view widens while the player's car runs faster than it cruises (a
// graded swap's push), and eases back after: speed that is seen.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/core/MB.h"

// The field of view for a speed: `base` up to the cruise speed, `base` +
// `wider` at the top speed, in between along the way.
float BoostFov(float base, float wider, float vz);

class BoostView : public MB {
public:
    engine::Ref<engine::Camera> cam;
    float wider = 9;  // degrees added at the top speed

    void Start() override;
    void LateUpdate() override;

private:
    float base_ = 60;
};
