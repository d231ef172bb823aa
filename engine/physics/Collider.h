#pragma once
// Base of the shapes that collide or sense: BoxCollider, SphereCollider,
// MeshCollider. A collider belongs to the nearest rigid body on its object or
// a parent; without one it follows its object's transform each fixed step.
// A trigger does not collide; it reports OnTriggerEnter/Stay/Exit instead.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/SimulatedComponent.h"

namespace engine {

struct ColliderImpl;
namespace physics {
class Simulation;
}
class Rigidbody;

class Collider : public SimulatedComponent<Collider> {
public:
    ~Collider() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The rigid body it moves with, or null.
    Rigidbody* AttachedRigidbody() const;

protected:
    Collider();
    // Subclasses call this after a size or centre change.
    void ShapeChanged();

private:
    friend class physics::Simulation;
    std::unique_ptr<ColliderImpl> impl_;
    bool enabled_ = true;
    bool isTrigger_ = false;
};

}  // namespace engine
