#include "engine/physics/internal/Simulation.h"

#include <algorithm>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/internal/Listeners.h"

namespace engine::physics {

namespace {

// Solid contacts closer than this count as touching: a resting box hovers a
// hair above the ground between solver steps, and that must not read as
// leaving and landing again.
constexpr btScalar kTouchSlop = 0.01f;

Rigidbody* BodyOf(Collider& c, ColliderImpl& ci) {
    if (ci.body) return ci.body;
    return ci.registered ? nullptr : c.GetComponentInParent<Rigidbody>();
}

// The collider's velocity at a point as it went into the step.
btVector3 VelocityAt(Collider& c, ColliderImpl& ci, const btVector3& point) {
    Rigidbody* rb = BodyOf(c, ci);
    if (!rb) return {0, 0, 0};
    const RigidbodyImpl& ri = Simulation::ImplOf(*rb);
    if (!ri.body) return {0, 0, 0};
    return ri.stepLinear + ri.stepAngular.cross(point - ri.body->getCenterOfMassPosition());
}

}  // namespace

void Simulation::KeepStepVelocities() {
    if (Behaviour::CollisionListenerCount() == 0) return;
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (!ri.body) continue;
        ri.stepLinear = ri.body->getLinearVelocity();
        ri.stepAngular = ri.body->getAngularVelocity();
    }
}

bool Simulation::HasCollisionListener(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    GameObject& go = c.GetGameObject();
    if (!ListenersOf(go, ci.ownCollision, true).empty()) return true;
    Rigidbody* rb = BodyOf(c, ci);
    return rb && &rb->GetGameObject() != &go && !ListenersOf(rb->GetGameObject(), ci.bodyCollision, true).empty();
}

void Simulation::CollisionPass() {
    // Nobody listens anywhere and nothing is open: nothing to pay for.
    if (Behaviour::CollisionListenerCount() == 0 && contactPairs_.Empty()) return;
    std::vector<ContactPair>& found = contactPairs_.NextPairs();
    contactPoints_.clear();
    btCollisionDispatcher& d = world_->dispatcher;
    const int manifolds = d.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* pm = d.getManifoldByIndexInternal(m);
        const btCollisionObject* a = pm->getBody0();
        const btCollisionObject* b = pm->getBody1();
        if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) continue;
        const int points = pm->getNumContacts();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = pm->getContactPoint(p);
            if (pt.getDistance() > kTouchSlop) continue;
            Collider* ca = ResolveCollider(a, pt.m_index0);
            Collider* cb = ResolveCollider(b, pt.m_index1);
            if (!ca || !cb || ca == cb || ca->IsTrigger() || cb->IsTrigger()) continue;
            if (!HasCollisionListener(*ca) && !HasCollisionListener(*cb)) continue;
            // Stored as seen from the collider with the lower id.
            ContactPair pair;
            static_cast<PairKey&>(pair) = PairKey::Of(*ca, *cb);
            const bool swap = pair.a != ca;
            pair.first = contactPoints_.size();
            pair.count = 1;
            // Bullet's normal lies on B and points at A: away from B.
            btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = FromBt(normal);
            cp.separation = pt.getDistance();
            contactPoints_.push_back(cp);
            pair.impulse = FromBt(normal * pt.getAppliedImpulse());
            found.push_back(pair);
        }
    }
    // One entry per pair, its points in scan order (the scan order is the
    // world's own, the same for the same inputs).
    std::stable_sort(found.begin(), found.end());
    std::vector<ContactPoint>& ordered = orderedPoints_;
    ordered.clear();
    size_t out = 0;
    for (size_t i = 0; i < found.size();) {
        ContactPair merged = found[i];
        merged.first = ordered.size();
        merged.count = 0;
        merged.impulse = {0, 0, 0};
        size_t j = i;
        for (; j < found.size() && found[j] == merged; ++j) {
            ordered.push_back(contactPoints_[found[j].first]);
            merged.impulse = merged.impulse + found[j].impulse;
            ++merged.count;
        }
        found[out++] = merged;
        i = j;
    }
    found.resize(out);
    contactPoints_.swap(ordered);  // both buffers keep their room for the next step

    contactPairs_.Update(std::bind_front(&Simulation::DeliverCollision, this));
}

void Simulation::DeliverCollision(PairEvent kind, Collider& self, Collider& other, const ContactPair* pair, bool selfIsA) {
    static const char* const kHooks[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    ColliderImpl& ci = ImplOf(self);
    GameObject& go = self.GetGameObject();
    Rigidbody* rb = BodyOf(self, ci);
    GameObject* bodyGo = rb && &rb->GetGameObject() != &go ? &rb->GetGameObject() : nullptr;
    const std::vector<Ref<Behaviour>>& own = ListenersOf(go, ci.ownCollision, true);
    if (own.empty() && (!bodyGo || ListenersOf(*bodyGo, ci.bodyCollision, true).empty())) return;

    // The record, built once for both objects. Its buffer is kept between
    // calls; a handler that ends another contact gets a record of its own.
    if (records_.size() <= recordDepth_) records_.emplace_back();
    Collision& record = records_[recordDepth_];
    struct Depth {
        size_t& depth;
        explicit Depth(size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(recordDepth_);
    ColliderImpl& oi = ImplOf(other);
    Rigidbody* otherBody = BodyOf(other, oi);
    // The party is the body when there is one: a hit on a car's bumper is a hit on the car.
    record.gameObject = otherBody ? &otherBody->GetGameObject() : &other.GetGameObject();
    record.collider = &other;
    record.rigidbody = otherBody;
    record.thisCollider = &self;
    record.contacts.clear();
    record.relativeVelocity = {0, 0, 0};
    record.impulse = {0, 0, 0};
    if (pair) {
        const float sign = selfIsA ? 1.0f : -1.0f;
        for (size_t k = 0; k < pair->count; ++k) {
            ContactPoint cp = contactPoints_[pair->first + k];
            cp.normal = cp.normal * sign;
            record.contacts.push_back(cp);
        }
        record.impulse = pair->impulse * sign;
        if (pair->count > 0) {
            btVector3 at = ToBt(record.contacts.front().point);
            record.relativeVelocity = FromBt(VelocityAt(other, oi, at) - VelocityAt(self, ci, at));
        }
    }

    auto call = [kind, &record](Behaviour& b) {
        if (kind == PairEvent::Enter)
            b.OnCollisionEnter(record);
        else if (kind == PairEvent::Stay)
            b.OnCollisionStay(record);
        else
            b.OnCollisionExit(record);
    };
    auto send = [&](GameObject& target, ColliderImpl::Listeners& cache) {
        SendToListeners(target, cache, true, 0, kHooks[static_cast<int>(kind)], call);
    };
    send(go, ci.ownCollision);
    if (bodyGo) send(*bodyGo, ci.bodyCollision);
}

}  // namespace engine::physics
