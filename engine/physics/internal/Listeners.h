#pragma once
// Delivery of the physics calls (triggers and contacts) to an object's
// behaviours, shared by both passes.
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/internal/BulletTypes.h"

namespace engine::physics {

// The behaviours of an object that override an OnCollision call (when
// `collisionsOnly`) or else an OnTrigger call, re-read only when its
// components change: a new component is always appended, a removed one
// changes the count.
inline const std::vector<Ref<Behaviour>>& ListenersOf(GameObject& go, ColliderImpl::Listeners& cache,
                                                      bool collisionsOnly) {
    const auto& components = go.Components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    if (cache.componentCount != components.size() || cache.lastComponent != last) {
        cache.behaviours.clear();
        cache.triggerHooks = 0;
        for (const auto& c : components) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || !(collisionsOnly ? b->ListensForCollisions() : b->TriggerHooks() != 0)) continue;
            cache.behaviours.emplace_back(b);
            cache.triggerHooks |= b->TriggerHooks();
        }
        cache.componentCount = components.size();
        cache.lastComponent = last;
    }
    return cache.behaviours;
}

// Calls `call(behaviour)` on each awake listener of a live, active target,
// guarded as the hook `hook`; for triggers only on those that override that
// call (`triggerHook`, a Behaviour::TriggerHook bit).
template <class Call>
void SendToListeners(GameObject& target, ColliderImpl::Listeners& cache, bool collisionsOnly, uint8_t triggerHook,
                     const char* hook, const Call& call) {
    const std::vector<Ref<Behaviour>>& listeners = ListenersOf(target, cache, collisionsOnly);
    // Most objects have no one for this trigger call: no walk up the hierarchy.
    if (!collisionsOnly && !(cache.triggerHooks & triggerHook)) return;
    if (listeners.empty() || target.IsMarkedForDestroy() || !target.ActiveInHierarchy()) return;
    // Index loop with a bounds check each time: a handler may change the
    // object's components and so the list.
    for (size_t i = 0; i < listeners.size(); ++i) {
        Behaviour* b = listeners[i].Get();
        if (!b || !b->IsAwake() || b->IsMarkedForDestroy()) continue;
        if (!collisionsOnly && !b->ListensForTrigger(triggerHook)) continue;
        ::engine::World::GuardInPlace(*b, hook, [&call, b] { call(*b); });
    }
}

}  // namespace engine::physics
