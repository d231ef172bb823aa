/*
 * Update passes the frame time to Simulate, which ages and moves living particles, removes expired
 * ones and then turns the emission rate into whole particles through Emit. New particles come
 * after the move, so they are first seen at the emitter with age 0. Stopping ends only the
 * emission step.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling this while already emitting keeps the cycle time and the fraction owed.
    if (!playing_) {
        cycleTime_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform& t = GetTransform();
    const Vector3 origin = t.Position();
    const Quaternion rot = t.Rotation();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float limit = Mathf::Max(0.0f, Mathf::Min(coneAngle, 180.0f));
    // The square root on the tilt keeps particles from crowding the axis: at 25 degrees a draw of
    // 0.25 tilts by 12.5, so a quarter of them land in the inner half, roughly its share of the
    // area.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction inside the cone around +z, turned into world space.
        const float tilt = limit * Mathf::Sqrt(unit(random_));
        const float spin = 360.0f * unit(random_);
        // Tilt comes before spin; spinning forward around itself first would do nothing and leave
        // the cone a flat fan.
        const Vector3 local = Quaternion::AngleAxis(spin, Vector3::forward) *
                              (Quaternion::AngleAxis(tilt, Vector3::right) * Vector3::forward);
        Particle p;
        p.position = origin;
        p.velocity = rot * local * startSpeed;
        p.color = startColor;
        p.size = startSize;
        // The minimum keeps the fade in Simulate from dividing by zero.
        p.lifetime = Mathf::Max(1e-3f, startLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negated test so that NaN is rejected too.
    if (!(dt > 0.0f) || !Mathf::IsFinite(dt)) return;
    const Vector3 gravity = Vector3::down * (9.81f * gravityModifier);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color.a = fadeOut ? startColor.a * Mathf::Clamp01(1.0f - p.age / p.lifetime) : startColor.a;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    double step = dt;
    cycleTime_ += step;
    // With a duration of 5, a step of 0.25 from 4.9 reaches 5.15, so only 0.1 s counts; at 10 per
    // second that still owes one particle.
    if (!loop && cycleTime_ >= duration) {
        // Emit what the last part of the cycle owed, then stop.
        step -= cycleTime_ - duration;
        playing_ = false;
    }
    emitDebt_ += static_cast<double>(Mathf::Max(0.0f, emissionRateOverTime)) * (step > 0.0 ? step : 0.0);
    // The margin absorbs rounding in summed frame times (60 x 1/60 s at 10/s is 10).
    const int due = static_cast<int>(emitDebt_ + 1e-4);
    if (due > 0) {
        // Only whole particles are paid off. At 10 per second and steps of 0.0625 s the debt goes
        // 0.625, then 1.25, which emits one and carries 0.25 over.
        emitDebt_ -= due;
        Emit(due);
    }
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

}  // namespace engine
