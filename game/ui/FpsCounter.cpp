/*
 * Counts frames until their summed time nears one second, then shows the count.
 */
#include "game/ui/FpsCounter.h"

void FpsCounter::Update() {
    dt += DT();
    n += 1;
    if (dt < 0.999f) return;
    if (fps) fps->Data(static_cast<float>(n));
    n = 0;
    dt = 0;
}
