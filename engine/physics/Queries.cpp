/*
 * Answers ray casts against the Bullet world and decides which pairs of objects may meet in it. A
 * query checks its ray, syncs pending changes, tests what the broadphase offers, then tests
 * separately the objects whose broadphase box is out of date; a RayCallback filters the hits and
 * keeps the closest or all of them. Each boxStale flag and its entry in the stale lists must
 * change together: the broadphase pass skips flagged objects and the list pass covers them, so a
 * flag without an entry hides an object, and an entry without a flag can report it twice.
 */
#include "engine/physics/internal/Simulation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/MeshCollider.h"

namespace engine::physics {

namespace {

// Rays longer than this lose precision in single floats; "infinite" rays stop here.
constexpr float kMaxRayDistance = 100000.0f;

// A null collider, as ResolveCollider gives for a child index out of range, is never accepted.
bool Accepts(const RayFilter& filter, Collider* c) {
    if (!c) return false;
    ColliderImpl& ci = Simulation::ImplOf(*c);
    if (!(filter.layerMask & LayerBit(ci.layer))) return false;
    return filter.hitTriggers || !c->IsTrigger();
}

// Mesh UV at a world hit point: barycentric weights in the hit triangle.
Vector2 MeshTextureCoord(Collider& c, const btVector3& worldPoint, int triangle) {
    auto* mesh = dynamic_cast<MeshCollider*>(&c);
    if (!mesh || triangle < 0) return {};
    ColliderImpl& ci = Simulation::ImplOf(c);
    const auto& uv = mesh->Mesh().uv;
    // The triangle number is checked against the built mesh, whose indices are read below.
    // Triangle 3 reads indices 9 to 11, so it needs at least 12 of them; the size_t cast keeps the
    // multiplication from overflowing an int.
    if (uv.empty() || !ci.object || !ci.mesh || static_cast<size_t>(triangle) * 3 + 2 >= ci.mesh->indices.size())
        return {};
    const std::vector<int>& index = ci.mesh->indices;
    const std::vector<float>& vertex = ci.mesh->vertices;
    // The hit is brought into the object's space, where the vertices are.
    btVector3 p = ci.object->getWorldTransform().invXform(worldPoint);
    int i0 = index[triangle * 3], i1 = index[triangle * 3 + 1], i2 = index[triangle * 3 + 2];
    auto vert = [&](int i) {
        return btVector3(vertex[i * 3], vertex[i * 3 + 1], vertex[i * 3 + 2]);
    };
    btVector3 a = vert(i0), b = vert(i1), cc = vert(i2);
    btVector3 v0 = b - a, v1 = cc - a, v2 = p - a;
    // Solves p - a = wb * v0 + wc * v1 through dot products. With a = (0,0,0), b = (1,0,0), cc =
    // (0,0,1) and p = (0.25,0,0.5): d00 = d11 = 1, d01 = 0, d20 = 0.25, d21 = 0.5, so wb = 0.25,
    // wc = 0.5 and wa = 0.25.
    btScalar d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
    btScalar denom = d00 * d11 - d01 * d01;
    // The denominator is four times the squared area, so a triangle without area would divide by
    // zero. Tiny ones end here too: legs of 0.001 at a right angle give about 1e-12. The first
    // corner's UV stands for the whole triangle.
    if (std::fabs(denom) < 1e-12f) return uv[i0];
    btScalar wb = (d11 * d20 - d01 * d21) / denom;
    btScalar wc = (d00 * d21 - d01 * d20) / denom;
    btScalar wa = 1 - wb - wc;
    return {uv[i0].x * wa + uv[i1].x * wb + uv[i2].x * wc, uv[i0].y * wa + uv[i1].y * wb + uv[i2].y * wc};
}

}  // namespace

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Both sides must agree: each object's group has to be in the other's mask.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a || !b) return true;
    // Objects with the same non-zero user index have one owner and never pair; 0 means no owner,
    // so two such objects are not held back by it.
    if (a->getUserIndex() != 0 && a->getUserIndex() == b->getUserIndex()) return false;
    return !(a->isStaticObject() && b->isStaticObject());
}

// The second user index tells which type the user pointer has, so the two must be set together or
// the casts here read the wrong type. For a body, the children list must keep the order of the
// compound's child shapes, because the child index is looked up in it directly.
Collider* ResolveCollider(const btCollisionObject* object, int childIndex) {
    switch (static_cast<ObjectRole>(object->getUserIndex2())) {
        case ObjectRole::ColliderObject:
            return static_cast<ColliderImpl*>(object->getUserPointer())->owner;
        case ObjectRole::BodyObject: {
            auto* body = static_cast<RigidbodyImpl*>(object->getUserPointer());
            if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) return nullptr;
            return body->children[childIndex];
        }
    }
    return nullptr;
}

bool BoxStale(const btCollisionObject* object) {
    switch (static_cast<ObjectRole>(object->getUserIndex2())) {
        case ObjectRole::ColliderObject: return static_cast<const ColliderImpl*>(object->getUserPointer())->boxStale;
        case ObjectRole::BodyObject: return static_cast<const RigidbodyImpl*>(object->getUserPointer())->boxStale;
    }
    return false;
}

// Stale objects are left to RayThroughStaleBoxes; letting them through here as well could add the
// same hit twice when all hits are collected.
bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return !BoxStale(object) && Wants(object);
}

// A body passes as a whole because its children may differ in layer and trigger flag;
// addSingleResult filters the child that was actually hit. A skipOwner of 0 skips nobody.
bool RayCallback::Wants(const btCollisionObject* object) const {
    if (filter.skipOwner != 0 && object->getUserIndex() == filter.skipOwner) return false;
    auto role = static_cast<ObjectRole>(object->getUserIndex2());
    if (role == ObjectRole::ColliderObject) return Accepts(filter, ResolveCollider(object, -1));
    return role == ObjectRole::BodyObject;
}

// The returned fraction is how far along the ray Bullet goes on looking. Returning
// m_closestHitFraction unchanged drops a hit without shortening the ray, so a rejected child does
// not hide what lies behind it.
btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    int triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const btCollisionObject* object = r.m_collisionObject;
    bool body = static_cast<ObjectRole>(object->getUserIndex2()) == ObjectRole::BodyObject;
    // Compound children arrive with their child index as the triangle index.
    Collider* c = ResolveCollider(object, body ? triangle : -1);
    if (body && !Accepts(filter, c)) return m_closestHitFraction;
    if (!c) return m_closestHitFraction;
    RayHitRecord h;
    h.fraction = r.m_hitFraction;
    h.normal = normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    h.object = object;
    h.collider = c;
    // A body's index named the child, not a mesh triangle, so it must not reach the UV lookup.
    h.triangle = body ? -1 : triangle;
    // When all hits are wanted the limit stays where it was, so surfaces behind this one are still
    // reported.
    if (all) {
        hits.push_back(h);
        return m_closestHitFraction;
    }
    // No comparison is needed: Bullet reports only hits within m_closestHitFraction, and lowering
    // it below makes each later hit at least as near.
    closest = h;
    hasHit = true;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = object;
    return r.m_hitFraction;
}

namespace {

// Turns a hit given as a fraction of the ray into world values: fraction 0.25 on a ray of length
// 40 is distance 10. The collider must not be null, which addSingleResult ensures. A normal of
// zero length becomes up, since it cannot be normalized.
void FillHit(RaycastHit& hit, const RayHitRecord& r, const btVector3& from, const btVector3& to, float length) {
    btVector3 p = from.lerp(to, r.fraction);
    hit.point = FromBt(p);
    btVector3 n = r.normal;
    hit.normal = n.length2() > 0 ? FromBt(n.normalized()) : Vector3::up;
    hit.distance = r.fraction * length;
    hit.collider = r.collider;
    hit.rigidbody = Simulation::ImplOf(*r.collider).body;
    hit.textureCoord = MeshTextureCoord(*r.collider, p, r.triangle);
}

bool RayArguments(const char* what, const Vector3& origin, const Vector3& direction, float maxDistance,
                  Vector3& unit, float& length) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error(std::string(what) + ": origin, direction and distance must be finite numbers");
        return false;
    }
    // Scaled by its largest component first: tiny and huge directions both
    // have a length that squares without under- or overflow.
    float big = std::max({std::fabs(direction.x), std::fabs(direction.y), std::fabs(direction.z)});
    // At this point the components are finite, so only an all-zero direction fails.
    if (!(big > 0)) {
        Log::Error(std::string(what) + ": the direction is zero");
        return false;
    }
    // A distance of zero or less is a plain miss and is not logged. Infinity gets past this and is
    // cut to kMaxRayDistance below.
    if (!(maxDistance > 0)) return false;
    // For (0, 3e-30, 4e-30) the squares would underflow to zero; divided by 4e-30 it is (0, 0.75,
    // 1) with length 1.25, which gives the unit vector (0, 0.6, 0.8).
    Vector3 d = direction / big;
    unit = d / d.Magnitude();
    length = std::min(maxDistance, kMaxRayDistance);
    return true;
}

using StaleList = std::vector<Simulation::StaleBox>;

// A ray from one point to another, tested against boxes as the broadphase
// tests them and against single objects as the world's ray test does.
struct RaySegment {
    RaySegment(const btVector3& a, const btVector3& b) : from(a) {
        const btVector3 d = b - a;
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge value instead of a division by zero;
            // sign then tells the box test which bound the ray meets first on each axis.
            inverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
            sign[i] = inverse[i] < 0;
        }
        start.setIdentity();
        start.setOrigin(a);
        end.setIdentity();
        end.setOrigin(b);
    }
    // The inverse is of the whole way from start to end, so the limits 0 and 1 are fractions of
    // the segment. On a ray from x = 0 to x = 10, a box from 4 to 6 is crossed between 0.4 and
    // 0.6, while one starting at 12 begins at 1.2 and is missed.
    bool Crosses(const btVector3 bounds[2]) const {
        btScalar enter = 0;
        return btRayAabb2(from, inverse, sign, bounds, enter, 0, 1);
    }
    void Test(btCollisionObject& o, RayCallback& cb) const {
        btCollisionWorld::rayTestSingle(start, end, &o, o.getCollisionShape(), o.getWorldTransform(), cb);
    }

    btVector3 from, inverse;
    unsigned sign[3];
    btTransform start, end;
};

// Exactly one of c and r is set by the callers. An object marked again gets its entry's bounds
// refreshed instead of a second entry, which would test it twice.
void PutBox(StaleList& list, Collider* c, Rigidbody* r, const btCollisionObject& o) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Simulation::StaleBox& s) {
        return s.collider == c && s.body == r;
    });
    if (it == list.end()) it = list.insert(list.end(), {c, r, {}});
    btVector3 min, max;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    // As a broadphase box is, a little wider than the shape.
    const btVector3 pad(0.01f, 0.01f, 0.01f);
    it->bounds[0] = min - pad;
    it->bounds[1] = max + pad;
}

}  // namespace

void Simulation::MarkBoxStale(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    if (!ci.object) return;
    ci.boxStale = true;
    // An object without contact response goes to the trigger list, which queries that ignore
    // triggers can skip entirely.
    PutBox(ci.object->hasContactResponse() ? staleSolids_ : staleTriggers_, &c, nullptr, *ci.object);
}

void Simulation::MarkBoxStale(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    if (!ri.body) return;
    ri.boxStale = true;
    // Bodies always go to the solid list; trigger children among their shapes are sorted out per
    // hit.
    PutBox(staleSolids_, nullptr, &r, *ri.body);
}

// The lists hold plain pointers, so an entry has to go before its collider does. Both lists are
// searched because the flag does not say which one holds it.
void Simulation::ForgetStaleBox(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    if (!ci.boxStale) return;
    ci.boxStale = false;
    for (StaleList* list : {&staleSolids_, &staleTriggers_})
        std::erase_if(*list, [&](const StaleBox& s) { return s.collider == &c; });
}

void Simulation::ForgetStaleBox(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    if (!ri.boxStale) return;
    ri.boxStale = false;
    std::erase_if(staleSolids_, [&](const StaleBox& s) { return s.body == &r; });
}

// Fits only once the broadphase boxes are up to date again, since from here on the broadphase pass
// alone finds these objects. The flags are cleared first because the lists are what leads to them.
void Simulation::ClearStaleBoxes() {
    for (StaleList* list : {&staleSolids_, &staleTriggers_}) {
        for (const StaleBox& s : *list) {
            if (s.collider) ImplOf(*s.collider).boxStale = false;
            if (s.body) ImplOf(*s.body).boxStale = false;
        }
        list->clear();
    }
}

// The same test the broadphase pass makes, with each object's box as it is now.
void Simulation::RayThroughStaleBoxes(const btVector3& from, const btVector3& to, RayCallback& cb) {
    const bool triggers = cb.filter.hitTriggers && !staleTriggers_.empty();
    if (staleSolids_.empty() && !triggers) return;
    const RaySegment ray(from, to);
    auto test = [&](const StaleList& list) {
        for (const StaleBox& s : list) {
            if (!ray.Crosses(s.bounds)) continue;
            btCollisionObject* o = s.body ? ImplOf(*s.body).body.get() : ImplOf(*s.collider).object.get();
            // A closest hit at fraction 0 cannot be beaten, so the rest is skipped. The callback
            // is the one the broadphase pass used, so a closest-hit query accepts a stale object
            // only within the limit already found.
            if (!o || cb.m_closestHitFraction == 0 || !cb.Wants(o)) continue;
            ray.Test(*o, cb);
        }
    };
    test(staleSolids_);
    if (triggers) test(staleTriggers_);
}

// Counts every query but syncs only outside a step, so a ray cast made during a step sees the
// world as it stands. A whole fan calls this once and counts as one query.
void Simulation::QuerySync() {
    ++counters_.queries;
    if (InStep()) return;
    ++counters_.querySyncs;
    Sync(false, lastDt_);
}

bool Simulation::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                            RaycastHit& hit, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0;
    if (!RayArguments("Physics.Raycast", origin, direction, maxDistance, unit, length)) return false;
    QuerySync();
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    // Skips no owner and keeps only the closest hit.
    RayCallback cb({layerMask, triggers == QueryTriggerInteraction::Collide, 0}, false);
    world_->world.rayTest(from, to, cb);
    RayThroughStaleBoxes(from, to, cb);
    if (!cb.hasHit) return false;
    FillHit(hit, cb.closest, from, to, length);
    return true;
}

namespace {

std::vector<RaycastHit> NearestFirst(RayCallback& cb, const btVector3& from, const btVector3& to, float length) {
    // All fractions are along the same ray, so their order is the order of distance; the stable
    // sort leaves equal ones as they were found.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    out.reserve(cb.hits.size());
    for (const RayHitRecord& r : cb.hits) {
        RaycastHit h;
        FillHit(h, r, from, to, length);
        out.push_back(h);
    }
    return out;
}

// What the broadphase holds inside a box, as the filter of a ray lets it.
struct BoxCandidates : btBroadphaseAabbCallback {
    explicit BoxCandidates(const RayCallback& f) : filter(f) {}
    // Returning true keeps the walk going. Stale objects are refused by needsCollision and come in
    // later through the stale lists.
    bool process(const btBroadphaseProxy* proxy) override {
        if (filter.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) found.push_back(proxy);
        return true;
    }
    // Only a reference, so the callback must outlive this object.
    const RayCallback& filter;
    std::vector<const btBroadphaseProxy*> found;
};

}  // namespace

std::vector<RaycastHit> Simulation::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                  int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0;
    if (!RayArguments("Physics.RaycastAll", origin, direction, maxDistance, unit, length)) return {};
    QuerySync();
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayCallback cb({layerMask, triggers == QueryTriggerInteraction::Collide, 0}, true);
    world_->world.rayTest(from, to, cb);
    RayThroughStaleBoxes(from, to, cb);
    return NearestFirst(cb, from, to, length);
}

std::vector<std::vector<RaycastHit>> Simulation::RaycastAllFan(const Vector3& origin,
                                                                 std::span<const Vector3> directions,
                                                                 float maxDistance, int layerMask,
                                                                 QueryTriggerInteraction triggers) {
    std::vector<std::vector<RaycastHit>> out(directions.size());
    struct Ray {
        size_t index;
        btVector3 from, to;
        float length;
    };
    std::vector<Ray> rays;
    rays.reserve(directions.size());
    for (size_t i = 0; i < directions.size(); ++i) {
        Vector3 unit;
        float length = 0;
        // A refused direction leaves its own list empty and the other rays go on; the stored index
        // keeps results and directions lined up.
        if (!RayArguments("Physics.RaycastAllFan", origin, directions[i], maxDistance, unit, length)) continue;
        rays.push_back({i, ToBt(origin), ToBt(origin + unit * length), length});
    }
    // With no usable ray there is neither a sync nor a counted query.
    if (rays.empty()) return out;
    QuerySync();
    const RayFilter filter{layerMask, triggers == QueryTriggerInteraction::Collide, 0};
    // One walk of the broadphase for the box around every ray; each ray then
    // meets only what is in it, with the box test the broadphase's ray walk
    // makes (what that walk would skip cannot be hit).
    btVector3 lo = rays[0].from, hi = rays[0].from;
    // The box starts at the shared origin and grows to each end: from (0,0,0) with ends (10,0,5)
    // and (10,0,-5) it spans (0,0,-5) to (10,0,5).
    for (const Ray& r : rays) {
        lo.setMin(r.to);
        hi.setMax(r.to);
    }
    const RayCallback filterOnly(filter, true);
    BoxCandidates candidates(filterOnly);
    world_->world.getBroadphase()->aabbTest(lo, hi, candidates);
    for (const Ray& r : rays) {
        // A new callback per ray, so hits do not mix; the candidates were already filtered by
        // layer and trigger setting, and a body's children are filtered again as they are hit.
        RayCallback cb(filter, true);
        const RaySegment ray(r.from, r.to);
        for (const btBroadphaseProxy* proxy : candidates.found) {
            const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
            if (ray.Crosses(bounds)) ray.Test(*static_cast<btCollisionObject*>(proxy->m_clientObject), cb);
        }
        RayThroughStaleBoxes(r.from, r.to, cb);
        out[r.index] = NearestFirst(cb, r.from, r.to, r.length);
    }
    return out;
}

}  // namespace engine::physics
