/*
 * Picks on each update which canvas dimension the scaler matches, from the window's aspect ratio.
 */
#include "game/ui/ScreenFit.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"

float MatchFor(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // Cross-multiplied to compare with 9:16 without dividing: 1080x1920 gives 17280 on both sides,
    // so it still matches the width.
    return static_cast<float>(width) * 16.0f > static_cast<float>(height) * 9.0f ? 1.0f : 0.0f;
}

bool IsLandscape(int width, int height) { return width > height; }

void ScreenFit::Update() {
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) {
        scaler->matchWidthOrHeight = MatchFor(engine::Screen::Width(), engine::Screen::Height());
    }
}
