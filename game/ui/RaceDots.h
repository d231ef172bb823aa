#pragma once
// Both racers' dots along the HUD's level bar: how far each is on its way
// to the line, in its own colour.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MB.h"

// Where a dot sits along a bar `width` wide (centred on 0) for a car at z
// with the line at `line`.
float DotX(float z, float line, float width);

class RaceDots : public MB {
public:
    engine::Ref<engine::RectTransform> bar;  // the bar the dots ride on
    engine::Ref<engine::Image> playerDot, rivalDot;

    void LateUpdate() override;
};
