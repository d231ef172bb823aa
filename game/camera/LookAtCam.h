#pragma once
// Turns the object's forward axis toward the main camera.
#include "game/core/MB.h"

class LookAtCam : public MB {
public:
    void Update() override;
};
