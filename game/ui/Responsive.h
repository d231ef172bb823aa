#pragma once
// An element placed one way in portrait and another in landscape (the HUD's
// wheel buttons: a row at the bottom of a phone, a column at the side of a
// desktop window, clear of the cars).
#include "engine/math/Vector2.h"
#include "game/core/MB.h"

struct Placement {
    engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    engine::Vector2 pos, size{100, 100};
};

class Responsive : public MB {
public:
    Placement portrait, landscape;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();

private:
    int applied_ = -1;  // 0 portrait, 1 landscape
};
