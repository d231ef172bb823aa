#include "game/ui/Tray.h"

#include <algorithm>
#include <vector>

#include "engine/ui/RectTransform.h"

void Tray::LateUpdate() { Arrange(); }

void Tray::Arrange() {
    auto* rt = dynamic_cast<engine::RectTransform*>(&tf());
    if (!rt) return;
    std::vector<engine::RectTransform*> kids;
    for (int i = 0; i < rt->ChildCount(); ++i) {
        auto* c = dynamic_cast<engine::RectTransform*>(rt->GetChild(i));
        if (c && c->GetGameObject().ActiveSelf()) kids.push_back(c);
    }
    if (kids.empty()) return;
    const engine::Vector2 size = rt->Size();
    const bool row = size.x >= size.y;
    const float along = row ? size.x : size.y, across = row ? size.y : size.x;
    const float n = static_cast<float>(kids.size());
    const float side = std::max(1.0f, std::min({maxSide, across, (along - gap * (n - 1)) / n}));
    const float span = side * n + gap * (n - 1);
    for (size_t i = 0; i < kids.size(); ++i) {
        const float c = -span * 0.5f + side * 0.5f + (side + gap) * static_cast<float>(i);
        kids[i]->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        kids[i]->SetPivot({0.5f, 0.5f});
        kids[i]->SetSizeDelta({side, side});
        // Columns run top to bottom, so button 1 is on top.
        kids[i]->SetAnchoredPosition(row ? engine::Vector2{c, 0} : engine::Vector2{0, -c});
    }
}
