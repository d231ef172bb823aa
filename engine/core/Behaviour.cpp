#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnableState();
}

CoroutineId Behaviour::StartCoroutine(Coroutine coroutine) {
    return World::Current().StartCoroutine(*this, std::move(coroutine));
}

void Behaviour::StopCoroutine(CoroutineId id) { World::Current().StopCoroutine(id); }
void Behaviour::StopAllCoroutines() { World::Current().StopCoroutines(*this); }

void Behaviour::OnComponentAwake() {
    World::Guard(*this, "Awake", [this] { Awake(); });
}

void Behaviour::OnComponentEnable() {
    World::Guard(*this, "OnEnable", [this] { OnEnable(); });
    if (!started_) World::Current().QueueStart(*this);
}

void Behaviour::OnComponentDisable() {
    World::Guard(*this, "OnDisable", [this] { OnDisable(); });
    // Switching a behaviour off keeps its coroutines; losing its object stops them.
    if (IsMarkedForDestroy() || !GetGameObject().ActiveInHierarchy() || GetGameObject().IsMarkedForDestroy()) {
        World::Current().StopCoroutines(*this);
    }
}

void Behaviour::OnComponentDestroy() {
    World::Current().StopCoroutines(*this);
    World::Guard(*this, "OnDestroy", [this] { OnDestroy(); });
}

}  // namespace engine
