#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <utility>

namespace engine {
namespace {

// xoshiro256**: 256 bits of state, fast, and good enough for game decisions.
struct Generator {
    std::uint64_t state[4] = {0, 0, 0, 0};
    std::uint64_t seed = 0;
    bool seeded = false;

    static std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    // splitmix64 spreads any seed, 0 included, over a state that is never all zero.
    void Seed(std::uint64_t value) {
        seed = value;
        seeded = true;
        std::uint64_t s = value;
        for (std::uint64_t& word : state) {
            s += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = s;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    void EnsureSeeded() {
        if (seeded) return;
        std::random_device device;
        const std::uint64_t high = device();
        const std::uint64_t low = device();
        Seed((high << 32) ^ low);
    }

    std::uint64_t Next() {
        EnsureSeeded();
        const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
        const std::uint64_t t = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = RotateLeft(state[3], 45);
        return result;
    }

    // Uniform integer in [0, span) without modulo bias; span >= 1.
    std::uint64_t Below(std::uint64_t span) {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // largest multiple of span
        std::uint64_t bits = Next();
        while (bits >= limit) bits = Next();
        return bits % span;
    }
};

Generator& Source() {
    static Generator generator;
    return generator;
}

std::deque<double>& Scripted() {
    static std::deque<double> queue;
    return queue;
}

bool TakeScripted(double& value) {
    std::deque<double>& queue = Scripted();
    if (queue.empty()) return false;
    value = queue.front();
    queue.pop_front();
    return true;
}

// 24 random bits over 2^24 - 1 steps, so that 1 is reachable as well as 0.
float UnitInclusive() {
    if (double v; TakeScripted(v)) return static_cast<float>(v);
    return static_cast<float>(Source().Next() >> 40) / 16777215.0f;
}

// Uniform in [-1, 1].
float Signed() { return UnitInclusive() * 2.0f - 1.0f; }

}  // namespace

void Random::SetSeed(std::uint64_t seed) { Source().Seed(seed); }

std::uint64_t Random::Seed() {
    Source().EnsureSeeded();
    return Source().seed;
}

void Random::Script(std::vector<double> values) { Scripted().assign(values.begin(), values.end()); }
void Random::ClearScript() { Scripted().clear(); }
std::size_t Random::ScriptLeft() { return Scripted().size(); }

std::uint64_t Random::NextBits() {
    if (double v; TakeScripted(v)) return static_cast<std::uint64_t>(std::clamp(v, 0.0, 9.2e18));
    return Source().Next();
}

float Random::Value() { return UnitInclusive(); }

int Random::Range(int min, int maxExclusive) {
    if (double v; TakeScripted(v)) return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
    if (min == maxExclusive) {
        Source().Next();  // every call advances the sequence, so callers' draw counts stay fixed
        return min;
    }
    // 64-bit span: INT_MIN..INT_MAX does not overflow.
    if (min < maxExclusive) {
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Source().Below(span)));
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - maxExclusive);
    return static_cast<int>(static_cast<std::int64_t>(min) - static_cast<std::int64_t>(Source().Below(span)));
}

float Random::Range(float min, float max) {
    if (double v; TakeScripted(v)) return static_cast<float>(v);
    const float t = UnitInclusive();
    if (t >= 1.0f) return max;  // exact upper end, whatever the rounding of the product below
    const float value = min + (max - min) * t;
    // Rounding may step one ulp past an end; keep the result inside the range.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return value < lo ? lo : (value > hi ? hi : value);
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

Vector3 Random::OnUnitSphere() {
    // A uniform point of the ball pushed out to the surface; points too near the
    // centre are redrawn because their direction would be mostly rounding.
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float lengthSquared = p.SqrMagnitude();
        if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
    }
}

Quaternion Random::Rotation() {
    const float x = UnitInclusive() * 360.0f;
    const float y = UnitInclusive() * 360.0f;
    const float z = UnitInclusive() * 360.0f;
    return Quaternion::Euler(x, y, z);
}

Quaternion Random::RotationUniform() {
    // Shoemake's subgroup method: three uniforms give a uniform unit quaternion.
    const double u1 = UnitInclusive();
    const double a = 2.0 * 3.14159265358979323846 * UnitInclusive();
    const double b = 2.0 * 3.14159265358979323846 * UnitInclusive();
    const double r1 = std::sqrt(1.0 - u1);
    const double r2 = std::sqrt(u1);
    const Quaternion q(static_cast<float>(r1 * std::sin(a)), static_cast<float>(r1 * std::cos(a)),
                       static_cast<float>(r2 * std::sin(b)), static_cast<float>(r2 * std::cos(b)));
    return Quaternion::Normalize(q);
}

}  // namespace engine
