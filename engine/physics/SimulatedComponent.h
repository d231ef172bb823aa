#pragma once
// The base of the components the physics simulation keeps (Rigidbody,
// Collider, WheelCollider, HingeJoint): they take part while enabled and
// leave when switched off, destroyed or freed.
#include "engine/core/Component.h"

namespace engine {

class Collider;
class HingeJoint;
class Rigidbody;
class WheelCollider;

template <class Self>
class SimulatedComponent : public Component {
protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;
    // Called by each kind's destructor, while the object is still whole.
    void LeaveSimulation();
};

// Made once, in SimulatedComponent.cpp.
extern template class SimulatedComponent<Rigidbody>;
extern template class SimulatedComponent<Collider>;
extern template class SimulatedComponent<WheelCollider>;
extern template class SimulatedComponent<HingeJoint>;

}  // namespace engine
