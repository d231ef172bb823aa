/*
 * Turns the screen size into a scale: either a constant, or the width and height ratios to the
 * reference combined as base-2 logarithms. Sizes and result have a small positive floor, so no
 * logarithm or division meets zero.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    float scale = 1;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        scale = scaleFactor;
    } else {
        const auto safe = [](float v) { return std::isfinite(v) && v >= 1e-3f ? v : 1e-3f; };
        const float w = safe(static_cast<float>(std::max(screenWidth, 1)));
        const float h = safe(static_cast<float>(std::max(screenHeight, 1)));
        const float logW = std::log2(w / safe(referenceResolution.x));
        const float logH = std::log2(h / safe(referenceResolution.y));
        if (screenMatchMode == ScreenMatchMode::Expand) {
            scale = std::exp2(std::min(logW, logH));
        } else if (screenMatchMode == ScreenMatchMode::Shrink) {
            scale = std::exp2(std::max(logW, logH));
        } else {
            const float match =
                std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
            // A 2160 x 1920 screen with a 1080 x 1920 reference gives logW 1 and logH 0, so a
            // match of 0.5 yields 2^0.5, about 1.41.
            scale = std::exp2(logW + (logH - logW) * match);
        }
    }
    return std::isfinite(scale) && scale > 1e-4f ? scale : 1e-4f;
}

}  // namespace engine
