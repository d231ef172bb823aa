/*
 * Spreads the buttons on offer evenly over the tray and keeps them there. Each frame Arrange
 * records the tray, holders and buttons in now_ and compares that with last_, the record taken
 * after the previous layout. A changed tray gets a full Layout; an unchanged one has just its
 * displaced buttons put back. Both ways use SlotsFor and Place, and both end by refreshing last_,
 * which the next comparison depends on.
 */
#include "game/ui/Tray.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

std::vector<float> TraySlots(int n, float side, float gap) {
    std::vector<float> out;
    const float span = side * static_cast<float>(n) + gap * static_cast<float>(std::max(n - 1, 0));
    // With n 3, side 100 and gap 30 the span is 360, so the centres are -130, 0 and 130.
    for (int i = 0; i < n; ++i) out.push_back(-span * 0.5f + side * 0.5f + (side + gap) * static_cast<float>(i));
    return out;
}

std::vector<engine::Button*> Tray::Buttons() const {
    std::vector<engine::Button*> out;
    engine::Transform& t = tf();
    for (int h = 0; h < t.ChildCount(); ++h) {
        engine::Transform* holder = t.GetChild(h);
        if (!holder || !holder->GetGameObject().ActiveSelf()) continue;
        for (int i = 0; i < holder->ChildCount(); ++i) {
            engine::GameObject& b = holder->GetChild(i)->GetGameObject();
            if (!b.ActiveSelf()) continue;
            if (auto* button = b.GetComponent<engine::Button>()) out.push_back(button);
        }
    }
    return out;
}

namespace {

void Read(engine::Transform& t, bool active, const engine::Button* button, auto& seen) {
    seen.t = &t;
    seen.button = button;
    seen.active = active;
    seen.position = t.LocalPosition();
    if (button) seen.scale = t.LocalScale();
    if (auto* rt = dynamic_cast<const engine::RectTransform*>(&t)) {
        seen.anchorMin = rt->AnchorMin();
        seen.anchorMax = rt->AnchorMax();
        seen.sizeDelta = rt->SizeDelta();
    }
}

}  // namespace

void Tray::LookAt(engine::RectTransform& rt, Look& out) const {
    out.parent = rt.ParentRect();
    out.own = rt.Rect();
    out.gap = gap;
    out.seen.clear();
    Read(rt, true, nullptr, out.seen.emplace_back());
    for (int h = 0; h < rt.ChildCount(); ++h) {
        engine::Transform* holder = rt.GetChild(h);
        const bool on = holder->GetGameObject().ActiveSelf();
        Read(*holder, on, nullptr, out.seen.emplace_back());
        if (!on) continue;
        for (int i = 0; i < holder->ChildCount(); ++i) {
            engine::Transform* b = holder->GetChild(i);
            const bool shown = b->GetGameObject().ActiveSelf();
            // A hidden child is recorded without its button, so showing or hiding one counts as a
            // difference in SameTray.
            Read(*b, shown, shown ? b->GetGameObject().GetComponent<engine::Button>() : nullptr, out.seen.emplace_back());
        }
    }
}

bool Tray::SameTray(const Look& a, const Look& b) {
    // Equal sizes are checked here because the loop, and later Arrange, index both lists with one
    // counter.
    if (!(a.parent == b.parent) || !(a.own == b.own) || a.gap != b.gap || a.seen.size() != b.seen.size()) return false;
    for (size_t i = 0; i < a.seen.size(); ++i) {
        const Seen &x = a.seen[i], &y = b.seen[i];
        if (x.t != y.t || x.button != y.button || x.active != y.active) return false;
        // A moved button is no difference here, as Arrange puts it back by itself; a moved holder
        // or other child is, and brings a full layout.
        if (!x.button && !x.SamePlace(y)) return false;
    }
    return true;
}

void Tray::Arrange() {
    auto* rt = dynamic_cast<engine::RectTransform*>(&tf());
    if (!rt) return;
    LookAt(*rt, now_);
    if (layouts_ == 0 || !SameTray(now_, last_)) {
        Layout(*rt);
        ++layouts_;
        // Looked at again after the layout, so that the tray's own changes don't pass for someone
        // else's next frame.
        LookAt(*rt, last_);
        return;
    }
    // The same tray and buttons: only those something else moved go back.
    // (The first levels' spawner places its two buttons every frame.)
    int n = 0;
    for (const Seen& s : now_.seen) n += s.button ? 1 : 0;
    bool moved = false;
    Slots slots;
    // k runs over the whole record, i over buttons alone, as slots are numbered by button: tray,
    // holder, button, button gives k 2 and 3 but i 0 and 1.
    for (size_t k = 0, i = 0; k < now_.seen.size(); ++k) {
        if (!now_.seen[k].button) continue;
        if (!now_.seen[k].SamePlace(last_.seen[k])) {
            if (!moved) slots = SlotsFor(*rt, n);
            moved = true;
            if (auto* b = dynamic_cast<engine::RectTransform*>(now_.seen[k].t)) {
                Place(*b, slots, static_cast<int>(i));
                b->SyncHierarchy();
            }
        }
        ++i;
    }
    if (!moved) return;
    ++layouts_;
    LookAt(*rt, last_);
}

Tray::Slots Tray::SlotsFor(const engine::RectTransform& rt, int n) const {
    Slots s;
    const engine::Vector2 size = rt.Size();
    s.row = size.x >= size.y;
    const float along = s.row ? size.x : size.y, across = s.row ? size.y : size.x;
    // n must be at least 1. A 600 by 150 tray with three buttons and gap 30 has (600 - 60) / 3 =
    // 180 along, cut to 150 by its height; the floor of 1 keeps the side positive when gaps use up
    // the length.
    s.side = std::max(1.0f, std::min(across, (along - gap * static_cast<float>(n - 1)) / n));
    s.at = TraySlots(n, s.side, gap);
    return s;
}

void Tray::Place(engine::RectTransform& b, const Slots& slots, int i) {
    const engine::Vector2 own = b.SizeDelta();
    // One factor for both axes keeps the shape: a 200 by 100 button in a side of 150 takes
    // min(0.75, 1.5) = 0.75.
    const float k = std::min(slots.side / std::max(own.x, 1.0f), slots.side / std::max(own.y, 1.0f));
    b.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    b.SetLocalScale({k, k, 1});
    // Columns run top to bottom, so button 1 is on top.
    b.SetAnchoredPosition(slots.row ? engine::Vector2{slots.at[i], 0} : engine::Vector2{0, -slots.at[i]});
}

void Tray::Layout(engine::RectTransform& rt) {
    // Holders span the tray, so button positions are tray positions.
    for (int h = 0; h < rt.ChildCount(); ++h) {
        if (auto* holder = dynamic_cast<engine::RectTransform*>(rt.GetChild(h))) {
            holder->SetAnchors({0, 0}, {1, 1});
            holder->SetAnchoredPosition({0, 0});
            holder->SetSizeDelta({0, 0});
        }
    }
    const std::vector<engine::Button*> buttons = Buttons();
    // Stops before SlotsFor, which divides by the count.
    if (buttons.empty()) return;
    const Slots slots = SlotsFor(rt, static_cast<int>(buttons.size()));
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (auto* b = dynamic_cast<engine::RectTransform*>(&buttons[i]->GetTransform())) Place(*b, slots, i);
    // Placed now, so what a press hits is what is drawn.
    rt.SyncHierarchy();
}
