/*
 * Each enable spawns coin images under this object and flies them in staggered arcs. The coroutine
 * derives positions from one shared elapsed time through CoinAt, so coins carry no motion state.
 * Once all have landed, it destroys them.
 */
#include "game/ui/CoinFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"

engine::Vector3 CoinAt(const engine::Vector3& from, const engine::Vector3& to, int i, float elapsed, float stagger,
                       float flight, float arc, bool* done) {
    // With stagger 0.06 and flight 0.6, coin 7 waits until 0.42 s and lands at 1.02 s; the clamp
    // holds it at the start before that and at the target afterwards. A flight of zero or less
    // counts as landed at once, which avoids the division.
    const float t = flight > 0 ? std::clamp((elapsed - stagger * static_cast<float>(i)) / flight, 0.0f, 1.0f) : 1.0f;
    if (done) *done = t >= 1;
    const float eased = t * t * (3 - 2 * t);
    engine::Vector3 p = from + (to - from) * eased;
    p.y += arc * std::sin(3.14159265f * t);
    return p;
}

void CoinFlight::OnEnable() {
    if (from && to && count > 0) StartCoroutine(Fly());
}

engine::Coroutine CoinFlight::Fly() {
    std::vector<engine::Ref<engine::GameObject>> coins;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& c = engine::GameObject::CreateWith<engine::RectTransform>("FlyingCoin", &tf());
        auto& rt = static_cast<engine::RectTransform&>(c.GetTransform());
        rt.SetSizeDelta({side, side});
        engine::Image& img = c.AddComponent<engine::Image>();
        if (coinSprite) img.SetSprite(coinSprite);
        img.SetColor(engine::Color(1, 0.8f, 0.15f, 1));
        img.SetRaycastTarget(false);
        c.GetTransform().SetPosition(from->Position());
        coins.emplace_back(&c);
    }
    // In real time: the result screens may stand over a stopped clock.
    for (float elapsed = 0;; elapsed += engine::Time::UnscaledDeltaTime()) {
        bool all = true;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* c = coins[static_cast<size_t>(i)].Get();
            // A destroyed coin or end point leaves `all` true, so it cannot keep the loop running
            // for ever.
            if (!c || !from || !to) continue;
            bool done = false;
            c->GetTransform().SetPosition(CoinAt(from->Position(), to->Position(), i, elapsed, stagger, flight, arc, &done));
            if (done) c->SetActive(false);
            all = all && done;
        }
        if (all) break;
        co_await engine::NextFrame();
    }
    for (auto& c : coins)
        if (c) engine::Object::Destroy(c.Get());
}
