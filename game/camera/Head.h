#pragma once
// Marks a head object and holds its rigid body for others to use.
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MB.h"

class Head : public MB {
public:
    engine::Ref<engine::Rigidbody> rb;
};
