/*
 * Lays out the active buttons again on every late update, in one row or column. The holders are
 * first stretched over the tray, then the buttons are collected, a common slot size is worked out,
 * and each button is scaled and moved to its slot centre. Buttons are found two levels down,
 * holder by holder, and that order fixes their places.
 */
#include "game/ui/Tray.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

std::vector<float> TraySlots(int n, float side, float gap) {
    std::vector<float> out;
    // Three buttons of 100 with gaps of 30 span 360, which puts the centres at -130, 0 and 130.
    const float span = side * static_cast<float>(n) + gap * static_cast<float>(std::max(n - 1, 0));
    for (int i = 0; i < n; ++i) out.push_back(-span * 0.5f + side * 0.5f + (side + gap) * static_cast<float>(i));
    return out;
}

std::vector<engine::Button*> Tray::Buttons() const {
    std::vector<engine::Button*> out;
    engine::Transform& t = tf();
    for (int h = 0; h < t.ChildCount(); ++h) {
        engine::Transform* holder = t.GetChild(h);
        // ActiveSelf looks at one object only, so the holder needs its own test: its buttons may
        // still be flagged active when it is not.
        if (!holder || !holder->GetGameObject().ActiveSelf()) continue;
        for (int i = 0; i < holder->ChildCount(); ++i) {
            engine::GameObject& b = holder->GetChild(i)->GetGameObject();
            if (!b.ActiveSelf()) continue;
            if (auto* button = b.GetComponent<engine::Button>()) out.push_back(button);
        }
    }
    return out;
}

void Tray::Arrange() {
    auto* rt = dynamic_cast<engine::RectTransform*>(&tf());
    if (!rt) return;
    // Holders span the tray, so button positions are tray positions.
    for (int h = 0; h < rt->ChildCount(); ++h) {
        if (auto* holder = dynamic_cast<engine::RectTransform*>(rt->GetChild(h))) {
            // Anchors at opposite corners with a zero size delta give the holder exactly the
            // tray's size.
            holder->SetAnchors({0, 0}, {1, 1});
            holder->SetAnchoredPosition({0, 0});
            holder->SetSizeDelta({0, 0});
        }
    }
    const std::vector<engine::Button*> buttons = Buttons();
    if (buttons.empty()) return;
    const engine::Vector2 size = rt->Size();
    const bool row = size.x >= size.y;
    const float along = row ? size.x : size.y, across = row ? size.y : size.x;
    const int n = static_cast<int>(buttons.size());
    // The largest side at which n buttons and their gaps fit the length, capped by the width
    // across. A 400 by 120 tray with three buttons and gaps of 30 gives min(120, 340 / 3), about
    // 113. The floor of 1 keeps the side positive when the gaps alone exceed the tray.
    const float side = std::max(1.0f, std::min(across, (along - gap * static_cast<float>(n - 1)) / n));
    const std::vector<float> at = TraySlots(n, side, gap);
    for (int i = 0; i < n; ++i) {
        auto* b = dynamic_cast<engine::RectTransform*>(&buttons[i]->GetTransform());
        if (!b) continue;
        const engine::Vector2 own = b->SizeDelta();
        // One factor for both axes keeps the proportions: a 200 by 100 button in a slot of 100
        // gets 0.5. The inner floor of 1 prevents division by zero.
        const float k = std::min(side / std::max(own.x, 1.0f), side / std::max(own.y, 1.0f));
        b->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        b->SetLocalScale({k, k, 1});
        // Columns run top to bottom, so button 1 is on top.
        b->SetAnchoredPosition(row ? engine::Vector2{at[i], 0} : engine::Vector2{0, -at[i]});
    }
    // Placed now, so what a press hits is what is drawn.
    rt->SyncHierarchy();
}
