#pragma once
// Fades screens in as they show. Each screen carries a UIChange; when one
// becomes visible, its elements' opacities are taken as they are in that
// frame (after the screen's data is set, so a highlighted row keeps its own)
// and the group goes from clear to full over `duration` seconds of real
// time, so a screen shown in a pause fades too. The UIChange itself stays
// off (this writes the opacities), so after the fade what animates its own
// colours keeps them.
//
// This lives on an object that stays active (the canvas): a screen's own
// behaviours only start the frame after it first shows, too late to hide
// that frame.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/MB.h"
#include "game/ui/UIChange.h"

class ScreenFades : public MB {
public:
    float duration = 0.18f;
    std::vector<engine::Ref<UIChange>> screens;

    // Fading screens show, so LateUpdate: after the frame's coroutines (where
    // the screens are shown and filled) and before the frame is drawn.
    void LateUpdate() override;

private:
    struct Fade {
        bool shown = false;
        float t = -1;  // < 0: not fading
    };
    std::vector<Fade> fades_;
};
