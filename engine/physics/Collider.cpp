/*
 * Setters here check a value, store it and then tell the simulation. A refused value is logged and
 * the old one stays; a centre, size, radius or flag equal to the current one returns early.
 * ShapeChanged() is where the shape and trigger setters end, and it does nothing while the
 * collider is unregistered, so until then a new value only sits in its field.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/internal/Simulation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletTypes.h"

namespace engine {

using physics::IsFinite;

Collider::Collider() : impl_(std::make_unique<ColliderImpl>()) { impl_->owner = this; }

// Must run in this body: impl_ is destroyed right after it, before the base class destructor
// starts.
Collider::~Collider() { LeaveSimulation(); }

void Collider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the refresh, because EnabledSelf() reports this field.
    enabled_ = enabled;
    RefreshEnableState();
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The body recorded at registration wins; otherwise the parents are searched, and the result
    // is null if none has one.
    if (impl_->registered && impl_->body) return impl_->body;
    return GetComponentInParent<Rigidbody>();
}

void Collider::ShapeChanged() {
    if (!impl_->registered) return;
    if (auto* s = physics::Simulation::TryGet()) s->ShapeChanged(*this);
}

// --- shapes ---

void BoxCollider::SetCenter(const Vector3& center) {
    if (!IsFinite(center)) {
        Log::Error("BoxCollider.SetCenter on '" + Name() + "': the centre must be finite");
        return;
    }
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    // One flat edge is enough to refuse the whole size: (1, 0, 1) fails on y and size_ keeps all
    // three old values.
    if (!IsFinite(size) || !(size.x > 0 && size.y > 0 && size.z > 0)) {
        Log::Error("BoxCollider.SetSize on '" + Name() + "': every edge must be a positive finite length, got " +
                   ToString(size));
        return;
    }
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    if (!IsFinite(center)) {
        Log::Error("SphereCollider.SetCenter on '" + Name() + "': the centre must be finite");
        return;
    }
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || !(radius > 0)) {
        Log::Error("SphereCollider.SetRadius on '" + Name() + "': the radius must be a positive finite length, got " +
                   std::to_string(radius));
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

// Returns true only if the mesh was taken. Every check comes before the move, so a refusal leaves
// mesh_ untouched. There is no equality test: setting an identical mesh still reports a change.
bool MeshCollider::SetMesh(CollisionMesh mesh) {
    auto refuse = [&](const std::string& why) {
        Log::Error("MeshCollider.SetMesh on '" + Name() + "': " + why + "; the old mesh is kept");
        return false;
    };
    if (mesh.vertices.empty() || mesh.triangles.empty()) return refuse("the mesh is empty");
    // Three indices make one triangle; 7 would leave one over.
    if (mesh.triangles.size() % 3 != 0) return refuse("the triangle list is not a multiple of three");
    for (int i : mesh.triangles) {
        // With 4 vertices the valid indices are 0 to 3.
        if (i < 0 || i >= static_cast<int>(mesh.vertices.size())) return refuse("a triangle index is out of range");
    }
    for (const Vector3& v : mesh.vertices) {
        if (!IsFinite(v)) return refuse("a vertex is not finite");
    }
    // An empty uv list is accepted, since uv is optional.
    if (!mesh.uv.empty() && mesh.uv.size() != mesh.vertices.size())
        return refuse("uv needs one entry per vertex");
    mesh_ = std::move(mesh);
    ShapeChanged();
    return true;
}

}  // namespace engine
