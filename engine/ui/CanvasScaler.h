#pragma once
// Scales a canvas with the screen: in ScaleWithScreenSize mode a layout made
// for the reference resolution keeps its proportions on any screen, matching
// the width (0), the height (1) or a blend between them (logarithmic, so that
// 0.5 treats a halved width and a doubled height alike). Expand instead
// scales so the whole reference area fits on the screen, whatever its shape
// (a portrait layout on a landscape window is never cut off); Shrink so the
// screen is covered by it.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1080, 1920};  // pixels
    float matchWidthOrHeight = 0;             // 0 width .. 1 height (MatchWidthOrHeight only)
    float scaleFactor = 1;                    // ConstantPixelSize only

    // Canvas units to screen pixels for a screen of this size; always a
    // finite value > 0, whatever the sizes (1x1 screens, zero references).
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
