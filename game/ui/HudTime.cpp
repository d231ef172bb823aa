/*
 * Writes the formatted time, or nothing when no text is set.
 */
#include "game/ui/HudTime.h"

#include "game/core/A.h"

void HudTime::Data(float data) {
    if (txt) txt->SetText(A::TimeStr(data));
}
