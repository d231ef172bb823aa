#pragma once
// Scalar math on 32-bit floats. Angles are in degrees unless a function says
// radians. Nothing here is undefined behaviour for any input: NaN flows
// through the float functions and float-to-int conversions saturate.
#include <climits>
#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    // Multiply degrees by this to get radians.
    static constexpr float Deg2Rad = PI / 180.0f;
    // Multiply radians by this to get degrees.
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive float (a denormal), used as "effectively zero".
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // --- clamping and interpolation ---

    // value limited to [min, max]; the lower bound is tested first, NaN passes through.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    // Int form, chosen only when all arguments are int (so Clamp(speed, 0, 1) stays float).
    template <std::same_as<int> T>
    static constexpr int Clamp(T value, T min, T max) {
        return value < min ? min : (value > max ? max : value);
    }
    // value limited to [0, 1].
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    // a..b at t, t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // a..b at t for any t (extrapolates outside [0, 1]).
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, in [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // current moved toward target by at most maxDelta (a negative maxDelta moves away).
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        const float diff = target - current;
        if (Abs(diff) <= maxDelta) return target;
        return current + Sign(diff) * maxDelta;
    }
    // Hermite ease between from and to, t clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring toward target; velocity (units/s) is carried by
    // the caller between frames. smoothTime is roughly the time to arrive (s),
    // maxSpeed caps the speed (units/s), deltaTime is the frame time (s).
    // A deltaTime <= 0 leaves current and velocity unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    // --- angles (degrees) ---

    // Shortest signed difference from current to target, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // a..b the shorter way round, t clamped to [0, 1].
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // current turned toward target the shorter way by at most maxDelta degrees.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // --- comparisons and wrapping ---

    // True when a and b differ by less than a millionth of the larger magnitude.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    // t wrapped into [0, length]; e.g. Repeat(-1, 5) == 4.
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    // t bounced between 0 and length: 0 -> length -> 0 as t grows by 2 * length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    // --- elementary functions ---

    // 1 for f >= 0, else -1 (NaN gives -1).
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    // Int forms, chosen only when every argument is an int.
    template <std::same_as<int> T>
    static constexpr int Min(T a, T b) { return a < b ? a : b; }
    template <std::same_as<int> T>
    static constexpr int Max(T a, T b) { return a > b ? a : b; }
    static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    // |value|; Abs(INT_MIN) is INT_MIN (wraps, never undefined).
    template <std::same_as<int> T>
    static constexpr int Abs(T value) {
        return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value;
    }
    static float Sqrt(float f) { return std::sqrt(f); }
    // Trigonometry in radians.
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    // Natural logarithm.
    static float Log(float f) { return std::log(f); }
    // Logarithm of f to base p.
    static float Log(float f, float p) { return static_cast<float>(std::log(double(f)) / std::log(double(p))); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
    // -2.5 -> -2). Independent of the FPU rounding mode.
    static float Round(float f) {
        if (!(Abs(f) < 8388608.0f)) return f;  // NaN, infinities and floats that are whole already
        const float lower = std::floor(f);
        const float fraction = f - lower;  // exact below 2^23
        if (fraction > 0.5f) return lower + 1.0f;
        if (fraction < 0.5f) return lower;
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    static bool IsFinite(float f) { return std::isfinite(f); }

    // --- float to int, saturating: NaN -> 0, too large -> INT_MAX, too small -> INT_MIN ---

    static constexpr int SaturatingToInt(float wholeNumber) {
        if (wholeNumber != wholeNumber) return 0;
        if (wholeNumber >= 2147483648.0f) return INT_MAX;
        if (wholeNumber <= -2147483648.0f) return INT_MIN;
        return static_cast<int>(wholeNumber);
    }
    static int FloorToInt(float f) { return SaturatingToInt(Floor(f)); }
    static int CeilToInt(float f) { return SaturatingToInt(Ceil(f)); }
    // Nearest int, halves to even, saturating.
    static int RoundToInt(float f) { return SaturatingToInt(Round(f)); }
};

}  // namespace engine
