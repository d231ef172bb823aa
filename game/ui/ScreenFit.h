#pragma once
// Keeps the 1080x1920 reference column whole on any window: screens
// narrower than 9:16 match the canvas width, wider ones its height, so the
// column sits centred with room at its sides.
#include "game/core/MB.h"

class ScreenFit : public MB {
public:
    void Update() override;
    void LateUpdate() override { Update(); }
};

// 0 (match width) up to 9:16, 1 (match height) when wider.
float MatchFor(int width, int height);
// A window wider than tall.
bool IsLandscape(int width, int height);
