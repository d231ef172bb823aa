/*
 * Turns Bullet's contact manifolds into trigger enter, stay and exit messages for the scripts on
 * both sides. TriggerPass gathers the touching pairs, has DiffPairs compare them with pairs_, and
 * sends each resulting event through Deliver. Handlers may remove colliders while this runs, so
 * ExitPairsOf can be entered in the middle of a pass. The delivering fields and deferredExits_ are
 * shared between the two, so that an exit waits until both halves of an enter or stay have gone
 * out.
 */
#include "engine/physics/internal/Simulation.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/internal/Listeners.h"

namespace engine::physics {

namespace {

// The values index kHooks in Deliver, so both must keep the same order.
enum TriggerKind { kEnter = 0, kStay = 1, kExit = 2 };

}  // namespace

void Simulation::TriggerPass() {
    scratchPairs_.clear();
    btCollisionDispatcher& d = world_->dispatcher;
    const int manifolds = d.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* pm = d.getManifoldByIndexInternal(m);
        const btCollisionObject* a = pm->getBody0();
        const btCollisionObject* b = pm->getBody1();
        if (!((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        const int points = pm->getNumContacts();
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = pm->getContactPoint(p);
            // Bullet keeps near misses up to its breaking distance; only touching counts.
            if (pt.getDistance() > 0) continue;
            Collider* ca = ResolveCollider(a, pt.m_index0);
            Collider* cb = ResolveCollider(b, pt.m_index1);
            // Only the last pair is remembered, which cheaply drops runs of points from the same
            // two colliders. Repeats that get past it are removed by the sort and unique below.
            if (!ca || !cb || (ca == lastA && cb == lastB)) continue;
            lastA = ca;
            lastB = cb;
            if (!ca->IsTrigger() && !cb->IsTrigger()) continue;
            ColliderImpl& ia = ImplOf(*ca);
            ColliderImpl& ib = ImplOf(*cb);
            // At least one side needs a rigidbody or must have been moved by script; two colliders
            // that have neither never report.
            if (!(ia.body || ia.movedByScript || ib.body || ib.movedByScript)) continue;
            Pair pair;
            // The smaller id goes first, so a contact seen as (7, 3) and one seen as (3, 7) both
            // become (3, 7) and count as one pair.
            if (ca->GetInstanceID() < cb->GetInstanceID())
                pair = {ca->GetInstanceID(), cb->GetInstanceID(), ca, cb};
            else
                pair = {cb->GetInstanceID(), ca->GetInstanceID(), cb, ca};
            scratchPairs_.push_back(pair);
        }
    }
    // unique only merges neighbours, so the sort has to come first.
    std::sort(scratchPairs_.begin(), scratchPairs_.end());
    scratchPairs_.erase(std::unique(scratchPairs_.begin(), scratchPairs_.end()), scratchPairs_.end());

    DiffPairs(pairs_, scratchPairs_, events_);
    for (const TriggerEvent& e : events_) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        if (e.kind == kExit) {
            // Ended in the step: both hear it, even if a handler has removed one since.
            Deliver(kExit, *a, *b);
            // Both are fetched again because the first handler may have destroyed either one.
            if ((b = e.b.Get()) && (a = e.a.Get())) Deliver(kExit, *b, *a);
            continue;
        }
        // Gone when an earlier handler in this pass removed one of the two.
        Pair* pair = FindPair(a->GetInstanceID(), b->GetInstanceID());
        if (!pair) continue;
        // Set before delivery, so that a handler which removes a collider makes ExitPairsOf see an
        // Enter that already went out.
        if (e.kind == kEnter) pair->announced = true;
        delivering_ = true;
        // The ids are copied because a handler can erase from pairs_, after which the pair pointer
        // must not be used.
        deliveringIdA_ = pair->idA;
        deliveringIdB_ = pair->idB;
        Deliver(e.kind, *a, *b);
        // Both halves go out together, so neither side hears an Exit it never entered.
        if ((b = e.b.Get()) && (a = e.a.Get())) Deliver(e.kind, *b, *a);
        delivering_ = false;
        // delivering_ is already false, so a removal made by these handlers sends its exits
        // directly instead of queueing more here.
        while (!deferredExits_.empty()) {
            TriggerEvent x = deferredExits_.back();
            deferredExits_.pop_back();
            if (Collider* xa = x.a.Get(); xa && x.b.Get()) Deliver(kExit, *xa, *x.b.Get());
            if (Collider* xb = x.b.Get(); xb && x.a.Get()) Deliver(kExit, *xb, *x.a.Get());
        }
    }
}

// Binary search, so pairs_ must stay sorted. The result points into pairs_ and holds only until
// that vector changes; null means the pair is gone.
Simulation::Pair* Simulation::FindPair(int idA, int idB) {
    Pair key;
    key.idA = idA;
    key.idB = idB;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
    return it != pairs_.end() && *it == key ? &*it : nullptr;
}

void Simulation::ExitPairsOf(Collider& c) {
    // The pairs leave pairs_ before any handler runs, so a handler that calls back in neither
    // disturbs this loop nor gets the same exits sent twice.
    std::vector<Pair> gone;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        gone.push_back(p);
        return true;
    });
    for (const Pair& p : gone) {
        if (!p.announced) continue;  // its Enter never went out: nothing to leave
        if (delivering_ && p.idA == deliveringIdA_ && p.idB == deliveringIdB_) {
            deferredExits_.push_back({kExit, p.a, p.b});
            continue;
        }
        Collider& other = p.a == &c ? *p.b : *p.a;
        Deliver(kExit, other, c);
        Deliver(kExit, c, other);
    }
}

void Simulation::Deliver(int kind, Collider& self, Collider& other) {
    static const char* const kHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    auto call = [kind, &other](Behaviour& b) {
        if (kind == kEnter)
            b.OnTriggerEnter(other);
        else if (kind == kStay)
            b.OnTriggerStay(other);
        else
            b.OnTriggerExit(other);
    };
    auto send = [&](GameObject& target, ColliderImpl::Listeners& cache) {
        SendToListeners(target, cache, false, kHooks[kind], call);
    };
    ColliderImpl& ci = ImplOf(self);
    GameObject& go = self.GetGameObject();
    send(go, ci.own);
    Rigidbody* rb = ci.body;
    // A collider that is no longer registered may have no body recorded, so the parents are
    // searched and the body's scripts still hear the message.
    if (!rb && !ci.registered) rb = self.GetComponentInParent<Rigidbody>();
    // Scripts on the body's object also hear its child colliders. When both are the same object
    // the second send is skipped, or they would be called twice.
    if (rb && &rb->GetGameObject() != &go) send(rb->GetGameObject(), ci.bodyListeners);
}

}  // namespace engine::physics
