#pragma once
// Copies the main camera's rotation, so the object faces the way it does.
#include "game/core/MB.h"

class CamRot : public MB {
public:
    void Update() override;
};
