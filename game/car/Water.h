#pragma once
// Scrolls the texture of a water surface: its renderer's own material moves
// the "_MainTex" offset each physics step, so the water seems to flow.
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "game/core/MB.h"

class Water : public MB {
public:
    float SpeedX = 0.1f;   // texture widths per second
    float SpeedY = 0.01f;  // texture heights per second, subtracted
    float CurrX = 0, CurrY = 0;  // current offset
    engine::Ref<engine::Renderer> rend;

    void Start() override;
    void FixedUpdate() override;
};
