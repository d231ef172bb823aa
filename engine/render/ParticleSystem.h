#pragma once
// A simple emitter simulated on the CPU every frame (scaled time): particles
// leave the object's position along its forward axis within a cone, move in
// a straight line (plus gravity) and die after their lifetime. Backends draw
// them as camera-facing quads with the material (additive "Particles" by
// default).
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1;
    float age = 0;       // seconds
    float lifetime = 1;  // seconds
};

class ParticleSystem : public Behaviour {
public:
    float emissionRateOverTime = 10.0f;  // particles per second while playing
    float duration = 5.0f;               // seconds of one emission cycle
    bool loop = true;                    // start the cycle again at its end
    bool playOnAwake = true;
    Color startColor = Color::white;
    float startSize = 0.5f;              // world units
    float startLifetime = 1.0f;          // seconds
    float startSpeed = 5.0f;             // units per second
    float coneAngle = 25.0f;             // degrees of spread around forward
    float gravityModifier = 0.0f;        // times 9.81 units/s² down
    int maxParticles = 1000;
    bool fadeOut = true;                 // alpha falls to 0 over the lifetime
    std::shared_ptr<Material> material;  // null: the backend's default

    // Starts (or resumes) emitting; the cycle restarts when it was stopped.
    void Play();
    // Stops emitting; living particles play out unless clear is true.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits count particles now.
    void Emit(int count);
    // Playing: emitting, or stopped with particles still alive.
    bool IsPlaying() const { return playing_ || !particles_.empty(); }
    bool IsEmitting() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Advances the simulation; called each frame with the scaled frame time.
    void Simulate(float deltaSeconds);

    void Awake() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    std::minstd_rand random_{12345};
    double emitDebt_ = 0;   // fractional particles owed
    double cycleTime_ = 0;
    bool playing_ = false;
};

}  // namespace engine
