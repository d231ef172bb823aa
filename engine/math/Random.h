#pragma once
// The engine's single global uniform random source. Every call advances the
// one shared generator (game thread only). Without SetSeed it seeds itself
// once from the operating system on first use, so two launches differ; with
// SetSeed the whole sequence is reproducible.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Random {
    // Restarts the sequence from seed (any value, 0 included).
    static void SetSeed(std::uint64_t seed);
    // The seed of the running sequence (the one given, or the one drawn from the OS).
    static std::uint64_t Seed();

    // Uniform float in [0, 1]; both 0 and 1 can occur.
    static float Value();
    // Uniform int in [min, maxExclusive): min can occur, maxExclusive never.
    // Equal bounds give min; reversed bounds give (maxExclusive, min]. Every
    // call advances the sequence, equal bounds included.
    static int Range(int min, int maxExclusive);
    // Uniform float between min and max, both ends can occur, bounds in either order.
    static float Range(float min, float max);

    // Uniform point of the unit disc (length at most 1).
    static Vector2 InsideUnitCircle();
    // Uniform point of the unit ball (length at most 1).
    static Vector3 InsideUnitSphere();
    // Uniform direction (length 1).
    static Vector3 OnUnitSphere();
    // Rotation from three independent uniform Euler angles in [0, 360]: cheap,
    // but not uniform over all rotations.
    static Quaternion Rotation();
    // Rotation drawn uniformly over all rotations (unit quaternion).
    static Quaternion RotationUniform();

    // Raw 64 random bits: the generator's next output.
    static std::uint64_t NextBits();

    // Scripted draws, for tests that follow a rule draw by draw: while values
    // are queued, each draw (Value, either Range, NextBits, and every unit
    // value inside the shapes above) takes the next one as its result, as
    // given, whatever the draw's range; an int draw truncates it. The
    // generator is not advanced meanwhile. Script replaces the queue.
    static void Script(std::vector<double> values);
    static void ClearScript();
    // Queued values not yet drawn.
    static std::size_t ScriptLeft();

    // Scripts the draws for one scope and clears what is left at its end.
    struct ScopedScript {
        explicit ScopedScript(std::vector<double> values) { Script(std::move(values)); }
        ~ScopedScript() { ClearScript(); }
        ScopedScript(const ScopedScript&) = delete;
        ScopedScript& operator=(const ScopedScript&) = delete;
    };
};

}  // namespace engine
