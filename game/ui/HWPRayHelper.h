#pragma once
// Shows a marker set to appear only when looked at while a ray along this
// object's forward axis hits its object, and hides it when nothing is hit.
#include "engine/core/Ref.h"
#include "game/core/MB.h"
#include "game/ui/HWP.h"

class HWPRayHelper : public MB {
public:
    float DistanceCheck = 50;
    engine::Ref<HWP> cacheHud;  // the marker shown by this helper

    void Update() override;
};
