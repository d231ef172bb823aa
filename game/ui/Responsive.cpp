/*
 * Switches an element between its two placements, comparing the window's orientation with the one
 * last applied so that the transform is written only on a change.
 */
#include "game/ui/Responsive.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenFit.h"

void Responsive::Apply() {
    const int mode = IsLandscape(engine::Screen::Width(), engine::Screen::Height()) ? 1 : 0;
    if (mode == applied_) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(&tf());
    if (!rt) return;
    const Placement& p = mode ? landscape : portrait;
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetAnchoredPosition(p.pos);
    rt->SetSizeDelta(p.size);
    // Set last, so a failed cast above is tried again on the next call.
    applied_ = mode;
}
