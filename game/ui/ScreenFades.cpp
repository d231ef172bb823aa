#include "game/ui/ScreenFades.h"

#include "engine/time/Time.h"

void ScreenFades::LateUpdate() {
    fades_.resize(screens.size());
    const float dt = engine::Time::UnscaledDeltaTime();
    for (size_t i = 0; i < screens.size(); ++i) {
        UIChange* c = screens[i].Get();
        Fade& f = fades_[i];
        const bool shown = c && c->GetGameObject().ActiveInHierarchy();
        if (shown && !f.shown) {
            c->Rerecord();  // the opacities it shows with now; earlier ones may be another race's
            f.t = 0;
            c->SetEnabled(false);  // this writes each frame's opacity, last
        } else if (shown && f.t >= 0) {
            f.t += dt;
        } else if (!shown && f.t >= 0 && c) {
            // Hidden half-way: back to full, so the next show records the
            // screen's own opacities.
            c->alpha = 1;
            c->Apply();
            f.t = -1;
        }
        f.shown = shown;
        if (!shown || f.t < 0) continue;
        c->alpha = duration > 0 ? f.t / duration : 1;
        c->Apply();
        if (c->alpha >= 1) f.t = -1;
    }
}
