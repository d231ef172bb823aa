/*
 * Turns Bullet's contact manifolds into trigger callbacks on behaviours. TriggerPass collects the
 * touching collider pairs that include a trigger, orders them without repeats and leaves them in
 * triggerPairs_. The Update call there is given DeliverTrigger, which passes the other collider to
 * behaviours on the collider's own object and then on its rigid body's object. The pair list must
 * be complete before Update runs.
 */
#include "engine/physics/internal/Simulation.h"

#include <algorithm>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/internal/Listeners.h"

namespace engine::physics {

void Simulation::TriggerPass() {
    std::vector<PairKey>& found = triggerPairs_.NextPairs();
    btCollisionDispatcher& d = world_->dispatcher;
    const int manifolds = d.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* pm = d.getManifoldByIndexInternal(m);
        const btCollisionObject* a = pm->getBody0();
        const btCollisionObject* b = pm->getBody1();
        if (!((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        const int points = pm->getNumContacts();
        if (points == 0) continue;
        // Between two whole colliders (no body's child shapes) every point
        // names the same pair: the first touching one decides.
        const bool whole = a->getUserIndex2() == static_cast<int>(ObjectRole::ColliderObject) &&
                           b->getUserIndex2() == static_cast<int>(ObjectRole::ColliderObject);
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = pm->getContactPoint(p);
            // Bullet keeps near misses up to its breaking distance; only touching counts.
            if (pt.getDistance() > 0) continue;
            Collider* ca = ResolveCollider(a, pt.m_index0);
            Collider* cb = ResolveCollider(b, pt.m_index1);
            // Ends the loop after this pass, even if a continue below is taken, because p no
            // longer lies below points.
            if (whole) p = points;
            // Remembers only the previous pair, so points naming X, X, Y, X can still push X, Y,
            // X; the sort and unique below reduce that to X, Y.
            if (!ca || !cb || (ca == lastA && cb == lastB)) continue;
            lastA = ca;
            lastB = cb;
            if (!ca->IsTrigger() && !cb->IsTrigger()) continue;
            ColliderImpl& ia = ImplOf(*ca);
            ColliderImpl& ib = ImplOf(*cb);
            // Two colliders that have no body and were not moved by script give no event.
            if (!(ia.body || ia.movedByScript || ib.body || ib.movedByScript)) continue;
            found.push_back(PairKey::Of(*ca, *cb));
        }
    }
    // Usually in order already: the manifolds keep theirs from step to step.
    if (!std::is_sorted(found.begin(), found.end())) std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    triggerPairs_.Update(std::bind_front(&Simulation::DeliverTrigger, this));
}

void Simulation::DeliverTrigger(PairEvent kind, Collider& self, Collider& other, const PairKey*, bool) {
    // Both arrays are indexed by kind, so their order must match PairEvent's values.
    static const char* const kHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static const uint8_t kBits[] = {Behaviour::kTriggerEnter, Behaviour::kTriggerStay, Behaviour::kTriggerExit};
    auto call = [kind, &other](Behaviour& b) {
        if (kind == PairEvent::Enter)
            b.OnTriggerEnter(other);
        else if (kind == PairEvent::Stay)
            b.OnTriggerStay(other);
        else
            b.OnTriggerExit(other);
    };
    auto send = [&](GameObject& target, ColliderImpl::Listeners& cache) {
        SendToListeners(target, cache, false, kBits[static_cast<int>(kind)], kHooks[static_cast<int>(kind)], call);
    };
    ColliderImpl& ci = ImplOf(self);
    GameObject& go = self.GetGameObject();
    send(go, ci.own);
    Rigidbody* rb = ci.body;
    // A registered collider with a null body is taken to have none; only an unregistered one has
    // its parents searched.
    if (!rb && !ci.registered) rb = self.GetComponentInParent<Rigidbody>();
    // A body on the collider's own object was already served by the first send, so it must not be
    // told twice.
    if (rb && &rb->GetGameObject() != &go) send(rb->GetGameObject(), ci.bodyListeners);
}

}  // namespace engine::physics
