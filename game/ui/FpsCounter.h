#pragma once
// Frames of about the last second, refreshed once a second.
#include "engine/core/Ref.h"
#include "game/core/MB.h"
#include "game/ui/FormatTxt.h"

class FpsCounter : public MB {
public:
    engine::Ref<FormatTxt> fps;
    int n = 0;
    float dt = 0;

    void Update() override;
};
