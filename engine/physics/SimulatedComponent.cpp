/*
 * Registers a component with the simulation when it is enabled and takes it out when it is
 * disabled, destroyed or freed.
 */
#include "engine/physics/SimulatedComponent.h"

#include "engine/physics/internal/Simulation.h"

namespace engine {

template <class Self>
void SimulatedComponent<Self>::OnComponentEnable() {
    physics::Simulation::Get().Register(static_cast<Self&>(*this));
}

template <class Self>
void SimulatedComponent<Self>::OnComponentDisable() {
    LeaveSimulation();
}

template <class Self>
void SimulatedComponent<Self>::OnComponentDestroy() {
    LeaveSimulation();
}

template <class Self>
void SimulatedComponent<Self>::LeaveSimulation() {
    Self& self = static_cast<Self&>(*this);
    // Several of these paths can run for one component, so a repeated call ends here; ~Simulation
    // also clears the flag.
    if (!physics::Simulation::ImplOf(self).registered) return;
    if (auto* s = physics::Simulation::TryGet()) s->Unregister(self);
}

// The member bodies are visible only here, so each kind needs its own line.
template class SimulatedComponent<Rigidbody>;
template class SimulatedComponent<Collider>;
template class SimulatedComponent<WheelCollider>;
template class SimulatedComponent<HingeJoint>;

}  // namespace engine
