#include "game/ui/ScreenFades.h"

#include "engine/time/Time.h"

namespace {

// The opacities the screen shows with now; earlier ones may be another race's.
void Record(UIChange& c) {
    c.tmpLis.clear();
    c.tmLis.clear();
    c.txtLis.clear();
    c.imgLis.clear();
    c.tmpALis.clear();
    c.tmALis.clear();
    c.txtALis.clear();
    c.imgALis.clear();
    c.Alpha();
}

}  // namespace

void ScreenFades::LateUpdate() {
    fades_.resize(screens.size());
    const float dt = engine::Time::UnscaledDeltaTime();
    for (size_t i = 0; i < screens.size(); ++i) {
        UIChange* c = screens[i].Get();
        Fade& f = fades_[i];
        const bool shown = c && c->GetGameObject().ActiveInHierarchy();
        if (shown && !f.shown) {
            Record(*c);
            f.t = 0;
            c->SetEnabled(true);
        } else if (shown && f.t >= 0) {
            f.t += dt;
        } else if (!shown && f.t >= 0 && c) {
            // Hidden half-way: back to full, so the next show records the
            // screen's own opacities.
            c->alpha = 1;
            c->Apply();
            c->SetEnabled(false);
            f.t = -1;
        }
        f.shown = shown;
        if (!shown || f.t < 0) continue;
        c->alpha = duration > 0 ? f.t / duration : 1;
        c->Apply();
        if (c->alpha >= 1) {
            f.t = -1;
            c->SetEnabled(false);
        }
    }
}
