/*
 * Turns the component lifecycle into the script hooks, each run through World::Guard, and passes
 * coroutine and Start requests to the current world. Along the way it keeps a process-wide count
 * of awake collision listeners, a plain int without locking.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/internal/WorldImpl.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnableState();
}

CoroutineId Behaviour::StartCoroutine(Coroutine coroutine) {
    return WorldImpl::Current().StartCoroutine(*this, std::move(coroutine));
}

void Behaviour::StopCoroutine(CoroutineId id) { WorldImpl::Current().StopCoroutine(id); }
void Behaviour::StopAllCoroutines() { WorldImpl::Current().StopCoroutines(*this); }

namespace {
int collisionListeners = 0;
}  // namespace

int Behaviour::CollisionListenerCount() { return collisionListeners; }

// Freed without its destroy hook (a world torn down whole): still uncounted.
Behaviour::~Behaviour() {
    if (countedAsListener_) --collisionListeners;
}

void Behaviour::OnComponentAwake() {
    if (ListensForCollisions()) {
        // Remembers that this one was counted, so the destroy hook or the destructor takes it off
        // exactly once.
        countedAsListener_ = true;
        ++collisionListeners;
    }
    World::Guard(*this, "Awake", [this] { Awake(); });
}

void Behaviour::OnComponentEnable() {
    World::Guard(*this, "OnEnable", [this] { OnEnable(); });
    // Asked for after OnEnable, and again on each enable until Start has run.
    if (!started_) WorldImpl::Current().QueueStart(*this);
}

void Behaviour::OnComponentDisable() {
    World::Guard(*this, "OnDisable", [this] { OnDisable(); });
    // Switching a behaviour off keeps its coroutines; losing its object stops them.
    if (IsMarkedForDestroy() || !GetGameObject().ActiveInHierarchy() || GetGameObject().IsMarkedForDestroy()) {
        WorldImpl::Current().StopCoroutines(*this);
    }
}

void Behaviour::OnComponentDestroy() {
    if (countedAsListener_) {
        // Cleared so the destructor does not subtract a second time.
        countedAsListener_ = false;
        --collisionListeners;
    }
    // Stopped before OnDestroy, so the hook runs with the earlier coroutines already ended.
    WorldImpl::Current().StopCoroutines(*this);
    World::Guard(*this, "OnDestroy", [this] { OnDestroy(); });
}

}  // namespace engine
