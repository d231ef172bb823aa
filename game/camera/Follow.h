#pragma once
// Keeps its object at the position of another transform (rotation untouched),
// for name labels that ride above a car.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/MB.h"

class Follow : public MB {
public:
    engine::Ref<engine::Transform> followTf;  // set by whoever spawns the follower

    void Update() override {
        if (followTf) tf().SetPosition(followTf->Position());
    }
};
