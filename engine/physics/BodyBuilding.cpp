/*
 * Turns registered colliders and rigid bodies into Bullet objects, keeps them current and takes
 * them out again. Registering and most changes only mark things dirty; BuildCollider later makes a
 * collider either a part of its body's compound shape or a collision object of its own, and
 * BuildBody gathers the parts into the body. A body must therefore be built after its colliders,
 * whose shapes and local poses it reads. Bullet puts a body's origin at its centre of mass, so
 * shapes and poses are offset by ri.com throughout.
 */
#include "engine/physics/internal/Simulation.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics {

namespace {

// Weight of a child shape in the automatic centre of mass. Shapes other than boxes and spheres
// count as 0 and do not pull the centre. Half extents (0.5, 1, 2) give 8 * 1 = 8.
float ShapeVolume(const btCollisionShape& s) {
    if (s.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
        return 8 * h.x() * h.y() * h.z();
    }
    if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        btScalar r = static_cast<const btSphereShape&>(s).getRadius();
        return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
    }
    return 0;
}

// Key for the mesh shape cache, mixed byte by byte so that order matters. It only selects a
// bucket; SameMesh decides whether two meshes are really equal.
uint64_t MeshHash(const CollisionMesh& m, const Vector3& scale) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(&scale, sizeof scale);
    mix(m.vertices.data(), m.vertices.size() * sizeof(Vector3));
    mix(m.triangles.data(), m.triangles.size() * sizeof(int));
    return h;
}

// Full comparison behind the hash. The vertex counts must be compared before std::equal, which
// reads m.vertices for as many elements as s.source has.
bool SameMesh(const MeshShape& s, const CollisionMesh& m, const Vector3& scale) {
    return s.scale == scale && s.indices == m.triangles && s.source.size() == m.vertices.size() &&
           std::equal(s.source.begin(), s.source.end(), m.vertices.begin(),
                      [](const Vector3& a, const Vector3& b) { return a == b; });
}

}  // namespace

// Null when the body found is not registered; the search does not go on to another body further
// up.
Rigidbody* FindBody(const GameObject& start) {
    Rigidbody* r = start.GetComponentInParent<Rigidbody>();
    return r && Simulation::ImplOf(*r).registered ? r : nullptr;
}

// Tests both the bodies a joint was built with and those it names now, so a joint still waiting
// for r is found as well as one that is attached to it.
void Simulation::MarkJointsOf(const Rigidbody& r) {
    for (HingeJoint* j : joints_) {
        HingeImpl& hi = ImplOf(*j);
        if (hi.bodyA == &r || hi.bodyB == &r || j->ConnectedBody() == &r || j->GetComponent<Rigidbody>() == &r)
            MarkDirty(*j);
    }
}

void Simulation::MarkSubtree(Transform& t, const Rigidbody& r) {
    // The whole component list is searched for another registered body before anything is marked,
    // so the order of components does not matter. Such a body owns everything below it, and the
    // walk stops there.
    for (const auto& component : t.GetGameObject().Components()) {
        Component* k = component.get();
        if (auto* body = dynamic_cast<Rigidbody*>(k); body && body != &r && ImplOf(*body).registered) return;
    }
    for (const auto& component : t.GetGameObject().Components()) {
        Component* k = component.get();
        if (auto* c = dynamic_cast<Collider*>(k); c && ImplOf(*c).registered) MarkDirty(*c);
        if (auto* w = dynamic_cast<WheelCollider*>(k); w && ImplOf(*w).registered) MarkDirty(*w);
    }
    for (Transform* child : t.Children()) MarkSubtree(*child, r);
}

// Creates nothing in Bullet; the dirty mark leaves that to BuildCollider. A second call does
// nothing, which keeps Watch paired with the one Unwatch in Unregister.
void Simulation::Register(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    if (ci.registered) return;
    ci.registered = true;
    colliders_.push_back(&c);
    c.GetTransform().Watch();
    MarkDirty(c);
}

// Pairs are dropped first, while the collider is still registered and intact for the Exit
// handlers. Those handlers may unregister it themselves, so the flag is tested again after each
// Drop; otherwise the teardown and Unwatch would run twice.
void Simulation::Unregister(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    if (!ci.registered) return;
    triggerPairs_.Drop(c, std::bind_front(&Simulation::DeliverTrigger, this));
    if (!ci.registered) return;  // an Exit handler removed it already
    contactPairs_.Drop(c, std::bind_front(&Simulation::DeliverCollision, this));
    if (!ci.registered) return;
    DetachCollider(c);
    ci.registered = false;
    ci.dirty = false;
    c.GetTransform().Unwatch();
    std::erase(colliders_, &c);
}

// Out of the world at once; a compound child leaves its body's shape at the
// body's rebuild in the next sync.
void Simulation::DetachCollider(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    ForgetStaleBox(c);
    // A compound part has no object of its own. Its slot is set to null instead of erased, so the
    // indices in ri.children still match the compound's children until the rebuild.
    if (ci.compoundChild && ci.body) {
        RigidbodyImpl& ri = ImplOf(*ci.body);
        for (Collider*& child : ri.children)
            if (child == &c) child = nullptr;
        // The body's compound holds only a raw pointer to this shape. Parking the owner in retired
        // keeps the shape alive until BuildBody has swapped the compound.
        if (ci.shape) ri.retired.push_back(ci.shape);
        MarkDirty(*ci.body);
    } else if (ci.object) {
        // Bullet keeps raw pointers, so the object leaves the world before it is destroyed, and
        // the object goes before its shape.
        world_->world.removeCollisionObject(ci.object.get());
    }
    ci.object.reset();
    ci.shape.reset();
    ci.mesh.reset();
    ci.body = nullptr;
    ci.compoundChild = false;
}

// Does nothing when a rebuild is already pending, since that reads the current values anyway.
void Simulation::ShapeChanged(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    if (!ci.registered || ci.dirty) return;
    // The trigger state as built, read back from the object's flags; if it has been switched
    // since, the quick path below does not apply.
    bool builtTrigger = ci.object && (ci.object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // An own sphere resizes in place; anything else is rebuilt (with its body, if a part of one).
    if (!ci.compoundChild && ci.object && ci.shape && c.IsTrigger() == builtTrigger) {
        Vector3 scale = ci.builtScale;
        if (auto* sphere = dynamic_cast<SphereCollider*>(&c); sphere && ci.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            // The same rule as in BuildCollider: the radius follows the largest axis, the centre
            // each axis. Radius 0.5 at scale (1, 2, 3) becomes 1.5.
            float s = std::max({scale.x, scale.y, scale.z});
            static_cast<btSphereShape*>(ci.shape.get())->setUnscaledRadius(sphere->Radius() * s);
            ci.shapeCenter = Vector3::Scale(sphere->Center(), scale);
            // The object's origin is the sphere's centre, so a changed centre moves the object,
            // and the broadphase box has to be refreshed for the new place and size.
            ci.object->setWorldTransform(ToBt(ci.lastPose) * Offset(ci.shapeCenter));
            world_->world.updateSingleAabb(ci.object.get());
            ForgetStaleBox(c);
            return;
        }
    }
    MarkDirty(c);
}

void Simulation::Register(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    if (ri.registered) return;
    ri.registered = true;
    // A step pose left from an earlier registration must not count as movement, so BuildBody takes
    // a fresh one.
    ri.hasStepPose = false;
    bodies_.push_back(&r);
    r.GetTransform().Watch();
    MarkDirty(r);
    // Colliders and wheels below it may have belonged to a parent body or to none.
    MarkSubtree(r.GetTransform(), r);
    MarkJointsOf(r);
}

// Everything that refers to the Bullet body lets go before ReleaseBody destroys it: joints first,
// then wheels and colliders.
void Simulation::Unregister(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    if (!ri.registered) return;
    btDiscreteDynamicsWorld& w = world_->world;
    // Its joints, wheels and colliders let go now and find their new place at the next sync.
    for (HingeJoint* j : joints_) {
        HingeImpl& hi = ImplOf(*j);
        if (hi.bodyA != &r && hi.bodyB != &r) continue;
        RemoveJoint(*j);
        MarkDirty(*j);
    }
    for (WheelCollider* wc : wheels_) {
        WheelImpl& wi = ImplOf(*wc);
        if (wi.body != &r) continue;
        wi.body = nullptr;
        wi.wheelIndex = -1;
        wi.grounded = false;
        MarkDirty(*wc);
    }
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        if (ci.body != &r) continue;
        // ci.shape is left in place here: the compound still points at it until ReleaseBody drops
        // the compound.
        ForgetStaleBox(*c);
        if (ci.object) w.removeCollisionObject(ci.object.get());
        ci.object.reset();
        ci.body = nullptr;
        ci.compoundChild = false;
        MarkDirty(*c);
    }
    // Left where physics had it, not a step behind.
    if (ri.drawn && ShowsDrawnPose(ri, r.GetTransform())) {
        // Runs only when ShowsDrawnPose agrees; otherwise the transform keeps the pose it has.
        r.GetTransform().SetLocalPosition(ri.physicsLocalPosition);
        r.GetTransform().SetLocalRotation(ri.physicsLocalRotation);
    }
    ri.drawn = false;
    ReleaseBody(r);
    ri.registered = false;
    ri.dirty = false;
    ri.vehicleDirty = false;
    r.GetTransform().Unwatch();
    std::erase(bodies_, &r);
}

// Destroys the Bullet side but leaves r registered or not as it was. The velocities are copied
// back into r first, so that BuildBody can give them to a later body.
void Simulation::ReleaseBody(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    ForgetStaleBox(r);
    ri.vehicle.reset();
    ri.wheels.clear();
    if (ri.body) {
        r.velocity_ = FromBt(ri.body->getLinearVelocity());
        r.angularVelocity_ = FromBt(ri.body->getAngularVelocity());
        world_->world.removeRigidBody(ri.body.get());
    }
    // Body, compound, retired shapes: each refers to the next by raw pointer, so they are released
    // in this order.
    ri.body.reset();
    ri.compound.reset();
    ri.retired.clear();
    ri.children.clear();
    ri.childLocal.clear();
}

// Without a Bullet body there is nothing to update; BuildBody reads the settings when it makes
// one.
void Simulation::BodyChanged(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    if (!ri.body) return;
    bool wasKinematic = (ri.body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    if (wasKinematic != r.IsKinematic()) {
        // Bullet takes a kinematic switch only out of the world.
        btBroadphaseProxy* proxy = ri.body->getBroadphaseHandle();
        // Removing the body destroys its broadphase proxy, so the filter values are saved first
        // for adding it again.
        int group = proxy->m_collisionFilterGroup, mask = proxy->m_collisionFilterMask;
        world_->world.removeRigidBody(ri.body.get());
        if (!r.IsKinematic()) {
            // Velocity carried over from the kinematic phase is cleared, so the body starts at
            // rest when it turns dynamic.
            ri.body->setLinearVelocity(btVector3(0, 0, 0));
            ri.body->setAngularVelocity(btVector3(0, 0, 0));
        }
        // Applied before adding as well, because addRigidBody looks at the static and kinematic
        // flags to decide how to treat the body.
        ApplyBodySettings(r);
        world_->world.addRigidBody(ri.body.get(), group, mask);
        ApplyBodySettings(r);  // adding resets gravity
        ForgetStaleBox(r);
        ri.stepPose = ri.lastWritten;
        return;
    }
    ApplyBodySettings(r);
}

void Simulation::CenterOfMassChanged(Rigidbody& r, const Vector3& oldCenter) {
    RigidbodyImpl& ri = ImplOf(r);
    (void)oldCenter;
    // A pending rebuild (a collider just joined) builds the body with the new centre.
    if (!ri.body || ri.dirty) return;
    // The change is measured from the centre the body was built with; if that is the same, nothing
    // needs to move.
    Vector3 built = ri.com;
    ri.com = r.CenterOfMass();
    if (ri.com == built) return;
    for (int i = 0; i < static_cast<int>(ri.children.size()); ++i) {
        bool last = i + 1 == static_cast<int>(ri.children.size());
        // childLocal is kept relative to the body's transform, so the parts can be placed anew
        // around any centre: a part at (0, 1, 0) with centre (0, 0.5, 0) sits at (0, 0.5, 0). Only
        // the last call recomputes the compound's bounds.
        ri.compound->updateChildTransform(i, Offset(-ri.com) * ri.childLocal[i], last);
    }
    ShiftCenter(r, built);
    ApplyBodySettings(r);
    // Cached contact points are stored relative to the old origin, so they are discarded and found
    // again.
    world_->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(ri.body->getBroadphaseHandle(),
                                                                                  &world_->dispatcher);
    world_->world.updateSingleAabb(ri.body.get());
    ForgetStaleBox(r);
}

// The body's origin follows its centre (now ri.com) so the object stays where it is.
void Simulation::ShiftCenter(Rigidbody& r, const Vector3& oldCenter) {
    RigidbodyImpl& ri = ImplOf(r);
    btRigidBody& body = *ri.body;
    btTransform t = body.getCenterOfMassTransform();
    // The local shift is turned into world space: a centre moved by (0, 0, 1) on a body turned 90
    // degrees about y shifts the origin by (1, 0, 0).
    btVector3 shift = quatRotate(t.getRotation(), ToBt(ri.com - oldCenter));
    t.setOrigin(t.getOrigin() + shift);
    body.setCenterOfMassTransform(t);
    // The interpolation transform moves too, or Bullet could take the jump of the origin for
    // motion.
    body.setInterpolationWorldTransform(t);
    // The velocity is that of the centre, and a spinning body moves differently at another point.
    // With spin (0, 2, 0) and shift (1, 0, 0) the correction is (0, 0, -2).
    body.setLinearVelocity(body.getLinearVelocity() + body.getAngularVelocity().cross(shift));
    // Joint frames sit relative to the centre.
    MarkJointsOf(r);
}

// Colliders with equal mesh and scale share one shape, so its triangle tree is built once. The
// result shares ownership with the cache.
std::shared_ptr<const MeshShape> Simulation::MeshShapeFor(const MeshCollider& mesh, const Vector3& scale) {
    const CollisionMesh& m = mesh.Mesh();
    uint64_t key = MeshHash(m, scale);
    std::vector<std::shared_ptr<MeshShape>>& bucket = meshShapes_[key];
    for (const auto& s : bucket)
        if (SameMesh(*s, m, scale)) return s;
    if (meshShapes_.size() > 64) {
        // Shapes no collider holds any more (an earlier scene's tiles).
        for (auto it = meshShapes_.begin(); it != meshShapes_.end();) {
            // A use count of 1 means that only the cache holds the shape. The bucket for key
            // survives even when emptied, as the new shape goes into it.
            std::erase_if(it->second, [](const std::shared_ptr<MeshShape>& s) { return s.use_count() == 1; });
            it = it->second.empty() && it->first != key ? meshShapes_.erase(it) : std::next(it);
        }
    }
    auto s = std::make_shared<MeshShape>();
    // The unscaled source is kept for SameMesh. Scale is baked into the flat vertices below, so
    // the Bullet shape needs no scaling of its own.
    s->source = m.vertices;
    s->indices = m.triangles;
    s->scale = scale;
    s->vertices.reserve(m.vertices.size() * 3);
    for (const Vector3& v : m.vertices) {
        Vector3 p = Vector3::Scale(v, scale);
        s->vertices.insert(s->vertices.end(), {p.x, p.y, p.z});
    }
    // Bullet stores only pointers into indices and vertices, so both must stay unchanged while the
    // shape lives. 12 indices make 4 triangles.
    s->arrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(s->indices.size() / 3), s->indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(m.vertices.size()), s->vertices.data(), 3 * static_cast<int>(sizeof(float)));
    s->shape = std::make_unique<btBvhTriangleMeshShape>(s->arrays.get(), true);
    meshShapes_[key].push_back(s);
    return s;
}

// Ends in one of three ways: no shape, so nothing collides; a part waiting for its body's rebuild;
// or an object of its own in the world. An earlier object must already have left the world, since
// the assignment below destroys it.
void Simulation::BuildCollider(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    GameObject& go = c.GetGameObject();
    Transform& tr = go.GetTransform();
    ci.layer = go.Layer();
    Rigidbody* rb = FindBody(go);
    ci.body = rb;
    ci.builtParent = tr.Parent();
    ci.compoundChild = false;
    Vector3 scale = AbsScale(tr.LossyScale());
    ci.builtScale = scale;
    ci.shape.reset();
    ci.mesh.reset();

    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        Vector3 half = Vector3::Scale(box->Size(), scale) * 0.5f;
        // One flat axis is enough to reject the box, and the negated test also catches NaN.
        // ci.shape stays null, which makes BuildBody skip the collider.
        if (!(half.x > 0 && half.y > 0 && half.z > 0)) {
            Log::Error("BoxCollider on '" + go.Name() + "' has zero size (check its scale); it does not collide");
            return;
        }
        auto shape = std::make_shared<btBoxShape>(ToBt(half));
        // Trigger boxes are exact: no rounded margin that would report near misses.
        if (c.IsTrigger()) shape->setMargin(0);
        ci.shapeCenter = Vector3::Scale(box->Center(), scale);
        ci.shape = std::move(shape);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        // A sphere cannot be stretched, so the largest axis sets its size under uneven scale.
        float s = std::max({scale.x, scale.y, scale.z});
        if (!(sphere->Radius() * s > 0)) {
            Log::Error("SphereCollider on '" + go.Name() + "' has zero size (check its scale); it does not collide");
            return;
        }
        ci.shape = std::make_shared<btSphereShape>(sphere->Radius() * s);
        ci.shapeCenter = Vector3::Scale(sphere->Center(), scale);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        if (mesh->Mesh().triangles.empty()) return;  // no mesh yet
        ci.mesh = MeshShapeFor(*mesh, scale);
        // Shares ownership of the mesh entry: the shape lives as long as any user.
        ci.shape = std::shared_ptr<btCollisionShape>(ci.mesh, ci.mesh->shape.get());
        ci.shapeCenter = Vector3::zero;
    } else {
        return;
    }

    Pose pose = WorldPose(tr);
    bool isMesh = ci.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
    // Triggers stay out because the no-response flag belongs to a whole object, not to one part of
    // a compound. Meshes stay out because Bullet's triangle mesh shape cannot give a moving body
    // inertia.
    if (rb && !c.IsTrigger() && !isMesh) {
        // A part of the body's compound, built with the body.
        Transform& bt = rb->GetTransform();
        // Only the body's position and rotation are undone, not its scale, which the shape already
        // contains.
        Quaternion inv = Quaternion::Inverse(bt.Rotation());
        ci.localPose = {inv * (pose.position - bt.Position()), (inv * pose.rotation).Normalized()};
        ci.compoundChild = true;
        MarkDirty(*rb);
        return;
    }
    if (rb && isMesh && !rb->IsKinematic())
        Log::Warning("MeshCollider on '" + go.Name() + "' under a dynamic rigid body only follows it; it adds no mass");

    ci.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *ci.object;
    o.setCollisionShape(ci.shape.get());
    // The user pointer leads to a ColliderImpl here but to a RigidbodyImpl in BuildBody; the role
    // in user index 2 tells them apart. User index 1 is the body's instance ID, or 0 without a
    // body.
    o.setUserPointer(&ci);
    o.setUserIndex(rb ? rb->GetInstanceID() : 0);
    o.setUserIndex2(static_cast<int>(ObjectRole::ColliderObject));
    int flags = c.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // Objects that follow a body or are moved by script are kinematic and stay awake; the rest are
    // static.
    if (rb || ci.movedByScript) {
        o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setActivationState(DISABLE_DEACTIVATION);
    } else {
        o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        o.setActivationState(ISLAND_SLEEPING);
    }
    o.setWorldTransform(ToBt(pose) * Offset(ci.shapeCenter));
    ci.bodyOffset.setIdentity();
    if (rb) {
        Transform& bt = rb->GetTransform();
        // Pose of the object as seen from the body's centre of mass: that frame times bodyOffset
        // gives the object's world transform back.
        btTransform bodyT = ToBt(Pose{bt.Position(), bt.Rotation()}) * Offset(rb->CenterOfMass());
        ci.bodyOffset = bodyT.inverse() * o.getWorldTransform();
    }
    ci.lastPose = pose;
    ci.placed = true;
    world_->world.addCollisionObject(&o, LayerBit(ci.layer), static_cast<int>(collisionMasks_[ci.layer]));
}

void Simulation::BuildBody(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    ri.dirty = false;
    GameObject& go = r.GetGameObject();
    Transform& tr = go.GetTransform();
    // Remembered before it is overwritten, to tell further down whether the collision filter has
    // to change.
    int oldLayer = ri.layer;
    ri.layer = go.Layer();
    ri.children.clear();
    ri.childLocal.clear();
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        // children and childLocal are filled together, and their indices equal those in the
        // compound, which CenterOfMassChanged relies on.
        if (!ci.compoundChild || ci.body != &r || !ci.shape) continue;
        ri.children.push_back(c);
        ri.childLocal.push_back(ToBt(ci.localPose) * Offset(ci.shapeCenter));
    }
    int n = static_cast<int>(ri.children.size());
    auto compound = std::make_unique<btCompoundShape>(false, n);

    // Automatic centre: the volume-weighted centre of the child shapes.
    Vector3 sum{0, 0, 0};
    float volume = 0;
    for (int i = 0; i < n; ++i) {
        // Volumes 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3. With no volume at all it
        // falls back to zero.
        float v = ShapeVolume(*ImplOf(*ri.children[i]).shape);
        sum += FromBt(ri.childLocal[i].getOrigin()) * v;
        volume += v;
    }
    ri.autoCenter = volume > 0 ? sum / volume : Vector3::zero;
    Vector3 oldCom = ri.com;
    ri.com = r.CenterOfMass();
    for (int i = 0; i < n; ++i)
        compound->addChildShape(Offset(-ri.com) * ri.childLocal[i], ImplOf(*ri.children[i]).shape.get());

    if (ri.body) {
        // Rebuilt in place: the body keeps its velocity, contacts with other
        // bodies are found again, its vehicle and joints hold on to it.
        btRigidBody& body = *ri.body;
        // The body must point at the new compound before the old one is destroyed by the move
        // below, and the retired shapes go only after that.
        body.setCollisionShape(compound.get());
        world_->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(),
                                                                                      &world_->dispatcher);
        ri.compound = std::move(compound);
        ri.retired.clear();
        if (!(ri.com == oldCom)) ShiftCenter(r, oldCom);
        if (ri.layer != oldLayer) {
            // Bullet fixes the layer filter when a body is added, so a new layer means taking it
            // out and adding it again.
            world_->world.removeRigidBody(&body);
            world_->world.addRigidBody(&body, LayerBit(ri.layer), static_cast<int>(collisionMasks_[ri.layer]));
        }
        ApplyBodySettings(r);
        world_->world.updateSingleAabb(&body);
        ForgetStaleBox(r);
        return;
    }
    ri.compound = std::move(compound);
    ri.retired.clear();
    // There is no motion state, so poses are passed by hand. The inertia given here is replaced by
    // ApplyBodySettings.
    btRigidBody::btRigidBodyConstructionInfo info(r.Mass(), nullptr, ri.compound.get(), btVector3(1, 1, 1));
    Pose pose = WorldPose(tr);
    info.m_startWorldTransform = ToBt(pose) * Offset(ri.com);
    ri.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *ri.body;
    body.setUserPointer(&ri);
    body.setUserIndex(r.GetInstanceID());
    body.setUserIndex2(static_cast<int>(ObjectRole::BodyObject));
    body.setActivationState(DISABLE_DEACTIVATION);
    body.setSleepingThresholds(0, 0);
    ApplyBodySettings(r);
    if (!r.IsKinematic()) {
        // Velocities saved by ReleaseBody carry over to the new body.
        body.setLinearVelocity(ToBt(r.velocity_));
        body.setAngularVelocity(ToBt(r.angularVelocity_));
    }
    world_->world.addRigidBody(&body, LayerBit(ri.layer), static_cast<int>(collisionMasks_[ri.layer]));
    ApplyBodySettings(r);  // adding sets world gravity on every dynamic body
    ri.lastWritten = pose;
    // Both poses start equal, so there is no movement between them at first.
    ri.previous = ri.current = pose;
    ri.drawn = false;
    // Kept through rebuilds, so a world rebuilt mid-move still sees the move.
    if (!ri.hasStepPose) ri.stepPose = pose;
    ri.hasStepPose = true;
    // Joints waiting for it can hold on to it now.
    MarkJointsOf(r);
}

// Can be repeated at any time once ri.body and ri.compound exist. Callers run it again after
// adding the body to the world.
void Simulation::ApplyBodySettings(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    btRigidBody& body = *ri.body;
    btVector3 inertia(1, 1, 1);
    if (!ri.children.empty()) {
        ri.compound->calculateLocalInertia(r.Mass(), inertia);
    } else {
        // Without colliders the body turns like a solid cube of side 1, whose inertia is mass / 6:
        // mass 6 gives 1 about each axis.
        inertia = btVector3(1, 1, 1) * (r.Mass() / 6.0f);
    }
    // Thin shapes give near-zero inertia about one axis; keep it finite and sane.
    btScalar floor = r.Mass() * 1e-4f;
    inertia.setMax(btVector3(floor, floor, floor));
    if (r.IsKinematic()) {
        // Mass 0 makes Bullet flag the body as static, so the flags are corrected after this call,
        // not before.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(r.Mass(), inertia);
    }
    body.updateInertiaTensor();
    body.setActivationState(DISABLE_DEACTIVATION);
    if (r.UseGravity() && !r.IsKinematic()) {
        // The flag keeps the world from overwriting the body's gravity. setGravity turns the
        // acceleration into a force using the mass, so the mass has to be set by now.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Bullet scales velocity by (1 - damping) ^ dt, so this form yields exp(-drag * dt) whatever
    // the step length. Drag 1 gives a damping of about 0.632 and leaves 0.368 of the speed after
    // one second; drag 0 gives no damping.
    body.setDamping(1 - std::exp(-r.Drag()), 1 - std::exp(-r.AngularDrag()));
    RigidbodyConstraints k = r.Constraints();
    // A factor of 0 blocks movement or rotation on that axis, and 1 leaves it free.
    auto free = [&](RigidbodyConstraints f) { return HasFlag(k, f) ? btScalar(0) : btScalar(1); };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
}

}  // namespace engine::physics
