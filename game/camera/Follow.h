#pragma once
// Keeps the object at the followed object's position (rotation untouched).
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/MB.h"

class Follow : public MB {
public:
    engine::Ref<engine::Transform> followTf;

    void Update() override;
};
