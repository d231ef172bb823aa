/*
 * Late in each frame, turns both cars' progress to the finish into an x position along the bar,
 * leaving each dot's y alone; without a bar, spawner or finish the dots stay put.
 */
#include "game/ui/RaceDots.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/track/LevelSpawner.h"

float DotX(float z, float line, float width) {
    if (!std::isfinite(width)) return -width / 2;
    // Halfway is x 0: progress 0.25 on a bar 400 wide gives (0.25 - 0.5) * 400 = -100.
    return (TrackLayout::ProgressToLine(z, line) - 0.5f) * width;
}

void RaceDots::LateUpdate() {
    LevelSpawner* ls = A::LS();
    if (!bar || !ls || !ls->finish) return;
    const float line = ls->finish->Position().z, width = bar->Size().x;
    auto place = [&](engine::Image* dot, const engine::Ref<engine::GameObject>& car) {
        if (!dot || !car) return;
        auto* rt = dynamic_cast<engine::RectTransform*>(&dot->GetTransform());
        if (!rt) return;
        if (::Player* p = car->GetComponent<::Player>(); p && p->data) dot->SetColor(p->data->col);
        rt->SetAnchoredPosition({DotX(car->GetTransform().Position().z, line, width), rt->AnchoredPosition().y});
    };
    place(rivalDot.Get(), ls->BotOb);
    place(playerDot.Get(), ls->PlayerOb);  // drawn last: over the rival's when side by side
}
