/*
 * Destroys a coroutine's frame along with the object that owns its handle and, at each co_await of
 * a WaitFor, records in the promise what is awaited and when it suspended.
 */
#include "engine/time/Coroutine.h"

#include <cmath>

#include "engine/time/Time.h"

namespace engine {

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

void WaitFor::await_suspend(Coroutine::Handle h) const {
    const TimeState& t = Time::State();
    CoroutinePromise& p = h.promise();
    p.waitKind = kind;
    p.suspendFrame = t.frameCount;
    p.suspendFixedStep = t.fixedStepCount;
    p.until = until;
    // NaN would never compare as reached; treat it as no wait at all.
    const double wait = std::isnan(seconds) ? 0.0 : seconds;
    switch (kind) {
        case WaitKind::ScaledTime: p.waitUntil = t.time + wait; break;
        case WaitKind::RealTime: p.waitUntil = t.unscaledTime + wait; break;
        // Kinds without a deadline get 0, so none is left over from an earlier timed wait.
        default: p.waitUntil = 0; break;
    }
}

}  // namespace engine
