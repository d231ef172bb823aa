/*
 * Scalar maths helpers: number theory, interpolation, rounding, wrapping, noise and trigonometry.
 * The functions are pure, and the only shared data is a constant permutation table for the noise,
 * so calls may come in any order. Float to int conversions saturate, while integer products wrap
 * through WrapMul. Interpolators with Unc in the name skip the clamping that their plain
 * counterparts do. Trigonometric functions take or return degrees unless their name starts with
 * Rad.
 */
#include "util/M.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"

namespace M {
namespace {

using engine::Mathf;

// Unsigned 32-bit arithmetic: overflow wraps instead of being undefined.
int WrapMul(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }
int WrapSub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
// Unsigned, because the magnitude of INT_MIN is 2147483648, one more than an int can hold.
std::uint32_t Magnitude(int a) { return a < 0 ? 0u - static_cast<std::uint32_t>(a) : static_cast<std::uint32_t>(a); }

// Takes 64 bits so that k * k cannot overflow for candidates near INT_MAX. Values below 2,
// negatives included, are not prime.
bool IsPrimeCandidate(std::int64_t i) {
    if (i < 4) return i > 1;
    // Trial division up to the square root finds the same divisors as up to i / 2.
    for (std::int64_t k = 2; k * k <= i; ++k)
        if (i % k == 0) return false;
    return true;
}

float TruncateFloat(float x) { return x >= 0.0f ? std::floor(x) : std::ceil(x); }

// Hash table for the gradient noise: 0..255 shuffled once by a fixed LCG, so
// the noise field is the same in every build and on every run.
constexpr std::array<std::uint8_t, 256> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
    std::uint32_t s = 2463534242u;
    for (int i = 255; i > 0; --i) {
        s = s * 1664525u + 1013904223u;
        // Swaps each entry with one at or below it, so the table stays a permutation. The shift
        // skips the generator's lowest bits, which repeat with short periods.
        const int j = static_cast<int>((s >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    return p;
}
constexpr std::array<std::uint8_t, 256> kPermutation = MakePermutation();

// The masks wrap negative cells too (-1 becomes 255), so the noise repeats every 256 cells on each
// axis.
int Hash(int x, int y) { return kPermutation[(kPermutation[x & 255] + (y & 255)) & 255]; }

// Runs from 0 to 1 with zero slope at both ends, so neighbouring noise cells join without a
// visible crease. Fade(0.5) is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The low three bits of the hash choose one of eight directions, and the result is the dot product
// of that direction with the offset.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

// Floor keeps the result non-negative: -1 over length 3 gives 2. The clamp catches rounding that
// would land just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

}  // namespace

float Ck(float f) { return f + 273.15f; }
float Cf(float f) { return f * 9.0f / 5.0f + 32.0f; }
float Kc(float f) { return f - 273.15f; }
float Kf(float f) { return (f - 273.15f) * 9.0f / 5.0f + 32.0f; }
float Fc(float f) { return (f - 32.0f) * 5.0f / 9.0f; }
float Fk(float f) { return (f - 32.0f) * 5.0f / 9.0f + 273.15f; }

// Inputs below 2 come back unchanged, negatives included. Fibonacci(6) is 8. Results fit an int up
// to n = 46, after which the unsigned sum no longer converts to the true value.
int Fibonacci(int n) {
    if (n < 2) return n;
    std::uint32_t p = 0, q = 1;
    for (int i = 1; i < n; ++i) {
        const std::uint32_t next = p + q;
        p = q;
        q = next;
    }
    return static_cast<int>(q);
}

int GCD(int a, int b) {
    // On magnitudes: the remainder loop on a negative argument need not end.
    std::uint32_t x = Magnitude(a), y = Magnitude(b);
    // With one zero the other magnitude is the answer, and two zeros give 0. This also keeps the
    // loop from dividing by zero. GCD(12, 18) reduces 18 to 6, then 12 to 0, and returns 6.
    if (x == 0 || y == 0) return static_cast<int>(x != 0 ? x : y);
    for (;;) {
        if (x > y) {
            x %= y;
            if (x == 0) return static_cast<int>(y);
        } else {
            y %= x;
            if (y == 0) return static_cast<int>(x);
        }
    }
}

int LCM(int a, int b) {
    if (a == 0 || b == 0) return 0;
    // The product is formed before the division, so the result is exact while |a * b| fits an int.
    // LCM(4, 6) is 24 / 2 = 12.
    const int product = WrapMul(static_cast<int>(Magnitude(a)), static_cast<int>(Magnitude(b)));
    return product / GCD(a, b);  // the divisor is positive (INT_MIN only when the product wrapped to 0)
}

// Anything below 2, negatives included, gives 1. Values are exact up to 12!, since 13! already
// exceeds 32 bits and wraps.
int Factorial(int n) {
    int product = 1;
    for (int i = 2; i <= n; ++i) {
        product = WrapMul(product, i);
        if (product == 0) break;  // from 34! on the 32-bit product is 0 and stays 0
    }
    return product;
}

// Relies on exact factorials, so n should stay at 12 or below. Permutation(5, 2) is 120 / 6 = 20.
float Permutation(int n, int k) {
    return static_cast<float>(Factorial(n)) / static_cast<float>(Factorial(WrapSub(n, k)));
}

float Combination(int n, int k) {
    return static_cast<float>(Factorial(n)) / static_cast<float>(WrapMul(Factorial(k), Factorial(WrapSub(n, k))));
}

// Counts from zero: Prime(0) is 2 and Prime(3) is 7. Each call searches again from 2, so the cost
// grows quickly with n.
int Prime(int n) {
    if (n < 0) return 2;
    int found = 0;
    for (std::int64_t i = 2;; ++i) {
        if (!IsPrimeCandidate(i)) continue;
        if (++found > n) return static_cast<int>(i);
    }
}

bool IsPrime(int n) { return IsPrimeCandidate(n); }

// NaN marks a root that does not exist. An a within the threshold is treated as zero and the
// linear equation is solved instead, which avoids dividing by almost nothing. For 1, -3, 2 the
// discriminant is 1 and the roots are 2 and 1; a zero discriminant gives the same root twice.
engine::Vector2 QuadraticEquation(float a, float b, float c) {
    const float threshold = 0.001f;
    if (std::fabs(a) <= threshold) {
        if (std::fabs(b) > threshold) return {-c / b, NaN};
        return {NaN, NaN};
    }
    const float d = b * b + a * -4.0f * c;
    if (d < 0.0f) return {NaN, NaN};
    const float s = std::sqrt(d);
    return {(s - b) / (a + a), (-b - s) / (a + a)};
}

bool IsZero(float f, float d) { return std::fabs(f) <= d; }
bool Apx(float a, float b, float d) { return std::fabs(a - b) <= d; }
bool Apx(float a, float b) { return Mathf::Approximately(a, b); }
bool IsBet(float f, float a, float b) { return Min(a, b) <= f && f <= Max(a, b); }
float Abs(float f) { return std::fabs(f); }
float Dis(float a, float b) { return std::fabs(a - b); }
// A tie goes to b.
float Near(float f, float a, float b) { return std::fabs(f - a) < std::fabs(f - b) ? a : b; }
// Does not clamp: 15 mapped from 0..10 to 0..100 gives 150. a and b must differ, since their
// difference is the divisor.
float Remap(float f, float a, float b, float a2, float b2) { return (f - a) / (b - a) * (b2 - a2) + a2; }

float Move(float a, float b, float d) {
    // Landing on b here prevents overshoot: with d = 3, moving from 9 toward 10 gives 10, not 12.
    if (std::fabs(b - a) <= d) return b;
    const float s = b - a >= 0.0f ? 1.0f : -1.0f;
    return a + s * d;
}

float PerlinNoise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = Mathf::SaturatingToInt(fx), yi = Mathf::SaturatingToInt(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    const float n00 = Gradient(Hash(xi, yi), dx, dy);
    // The comparison adds 1 except at INT32_MAX, where the increment would overflow. Coordinates
    // can get there because the floor saturates.
    const float n10 = Gradient(Hash(xi + (xi < INT32_MAX), yi), dx - 1.0f, dy);
    const float n01 = Gradient(Hash(xi, yi + (yi < INT32_MAX)), dx, dy - 1.0f);
    const float n11 = Gradient(Hash(xi + (xi < INT32_MAX), yi + (yi < INT32_MAX)), dx - 1.0f, dy - 1.0f);
    const float bottom = n00 + (n10 - n00) * u;
    const float top = n01 + (n11 - n01) * u;
    const float n = bottom + (top - bottom) * v;  // within [-1, 1] for these gradients
    // Maps -1..1 onto 0..1. At whole-number coordinates the offsets vanish, so the result there is
    // 0.5.
    return Clamp01((n + 1.0f) * 0.5f);
}

float Pow(float b, float n) { return std::pow(b, n); }
float Pow10(float n) { return std::pow(10.0f, n); }
float Pow2(float n) { return std::pow(2.0f, n); }
float PowNeg1(float n) { return std::pow(-1.0f, n); }

bool IsPow2(float v) {
    const int n = TruncateInt(v);
    // n & (n - 1) clears the lowest set bit, leaving 0 only for a single bit: 8 & 7 is 0, 6 & 5 is
    // 4. The fraction was already dropped, so 8.9 counts as 8.
    return n > 0 && (n & (n - 1)) == 0;
}

int CloPow2(float v) {
    const int n = TruncateInt(v);
    if (n <= 1) return 1;
    int lower = 1;
    while (lower <= n / 2) lower *= 2;  // largest power of two not above n
    // Doubling 2^30 would overflow an int, so it is the largest result.
    if (lower == (1 << 30)) return lower;
    const int upper = lower * 2;
    // Ties go up: 3 gives 4 and 6 gives 8, while 5 gives 4.
    return n - lower < upper - n ? lower : upper;
}

// Smallest power of two not below n, capped at 2^30: 5 gives 8, 8 stays 8, and anything up to 1
// gives 1.
int NxtPow2(float v) {
    const int n = TruncateInt(v);
    int p = 1;
    while (p < n && p < (1 << 30)) p *= 2;
    return p;
}

float Exp(float n) { return std::exp(n); }
float Sqrt(float x) { return std::sqrt(x); }
// std::pow returns NaN for a negative base with a fractional exponent, so the sign is taken out
// first and put back.
float Cbrt(float x) { return x >= 0.0f ? std::pow(x, 0.33333334f) : -std::pow(-x, 0.33333334f); }

float NthRoot(float x, float n) {
    // Only positive odd whole n has a real root of a negative x: -8 with n = 3 gives about -2,
    // while n = 2 falls through to NaN.
    if (x < 0.0f && std::fmod(n, 2.0f) == 1.0f) return -std::pow(-x, 1.0f / n);
    return std::pow(x, 1.0f / n);
}

// Dividing in double leaves an error that vanishes when narrowed to float, so Log(8, 2) gives 3.
float Log(float x, float b) { return static_cast<float>(std::log(double(x)) / std::log(double(b))); }
float Lb(float x) { return Log(x, 2.0f); }
float Ln(float x) { return std::log(x); }
float Lg(float x) { return std::log10(x); }

// A negative n mirrors the range below zero: Rep(1, -3) is -2.
float Rep(float f, float n) { return n >= 0.0f ? Repeat(f, n) : -Repeat(-f, -n); }
float Rep(float f, float a, float b) { return Rep(f - a, b - a) + a; }
// Wraps an index in both directions: -1 with n = 5 gives 4. It passes through float, so indices
// are exact only up to 16777216.
int RepIdx(int idx, int n) { return TruncateInt(Rep(static_cast<float>(idx), static_cast<float>(n))); }

float PingPong(float f, float n) {
    if (n < 0.0f) return -PingPong(-f, -n);
    // Folds a sawtooth of length 2n into a triangle wave: for n = 3, an f of 4 is one past the
    // peak and gives 2.
    return n - std::fabs(Repeat(f, n * 2.0f) - n);
}
float PingPong(float f, float a, float b) { return PingPong(f - a, b - a) + a; }

float Round(float x) { return Mathf::Round(x); }
int RoundInt(float f) { return Mathf::RoundToInt(f); }
float Floor(float x) { return std::floor(x); }
int FloorInt(float f) { return Mathf::FloorToInt(f); }
float Ceil(float x) { return std::ceil(x); }
int CeilInt(float f) { return Mathf::CeilToInt(f); }
float Truncate(float x) { return TruncateFloat(x); }
int TruncateInt(float x) { return Mathf::SaturatingToInt(TruncateFloat(x)); }
// Rounds away from zero, the reverse of Truncate: 1.2 gives 2 and -1.2 gives -2.
float Sgn(float x) { return x >= 0.0f ? std::ceil(x) : std::floor(x); }
int SgnInt(float x) { return Mathf::SaturatingToInt(Sgn(x)); }
// Snaps to the grid c + k * b. For x = 7, b = 5, c = 1 this and BaseFloor give 6, and BaseCeil
// gives 11. b must not be zero.
float BaseRound(float x, float b, float c) { return Round((x - c) / b) * b + c; }
float BaseFloor(float x, float b, float c) { return std::floor((x - c) / b) * b + c; }
float BaseCeil(float x, float b, float c) { return std::ceil((x - c) / b) * b + c; }

int Min(int a, int b) { return a < b ? a : b; }
// Comparisons with NaN are false, so the second argument wins: Min(NaN, 1) is 1, but Min(1, NaN)
// is NaN.
float Min(float a, float b) { return a < b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }
float Max(float a, float b) { return a > b ? a : b; }

namespace {
// Shared scan behind the list forms of Min and Max. An empty list gives 0, which callers cannot
// tell from a real 0.
template <class T, class Pick>
T Fold(std::span<const T> values, Pick pick) {
    if (values.empty()) return T(0);
    T best = values[0];
    for (std::size_t i = 1; i < values.size(); ++i) best = pick(values[i], best);
    return best;
}
}  // namespace

int Min(std::span<const int> values) { return Fold(values, [](int x, int best) { return x < best ? x : best; }); }
float Min(std::span<const float> values) {
    return Fold(values, [](float x, float best) { return x < best ? x : best; });
}
int Max(std::span<const int> values) { return Fold(values, [](int x, int best) { return x > best ? x : best; }); }
float Max(std::span<const float> values) {
    return Fold(values, [](float x, float best) { return x > best ? x : best; });
}
int Min(std::initializer_list<int> values) { return Min(std::span<const int>(values.begin(), values.size())); }
float Min(std::initializer_list<float> values) { return Min(std::span<const float>(values.begin(), values.size())); }
int Max(std::initializer_list<int> values) { return Max(std::span<const int>(values.begin(), values.size())); }
float Max(std::initializer_list<float> values) { return Max(std::span<const float>(values.begin(), values.size())); }

int Clamp(int f, int a, int b) { return f < a ? a : (f > b ? b : f); }
// A NaN f fails both tests and passes through unchanged.
float Clamp(float f, float a, float b) { return f < a ? a : (f > b ? b : f); }
float Clamp(float f) { return Clamp(f, -1.0f, 1.0f); }
float ClampN(float f, float n) { return Clamp(f, 0.0f, n); }
float Clamp01(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
int ClampIdx(int idx, int n) { return Clamp(idx, 0, WrapSub(n, 1)); }

float Lerp(float a, float b, float t) {
    if (t < 0.0f) return a;
    if (t > 1.0f) return b;
    return (b - a) * t + a;
}
float UncLerp(float a, float b, float t) { return (b - a) * t + a; }

// Handles falling ranges too: from 10 to 0, a t of 12 gives 0 and a t of 5 gives 0.5. When a
// equals b, only t equal to both reaches the division, and 0 / 0 gives NaN.
float InvLerp(float a, float b, float t) {
    if (a < b) {
        if (t < a) return 0.0f;
        if (t > b) return 1.0f;
    } else {
        if (t < b) return 1.0f;
        if (t > a) return 0.0f;
    }
    return (t - a) / (b - a);
}
float InvUncLerp(float a, float b, float t) { return (t - a) / (b - a); }

float SmoothStep(float a, float b, float t) {
    if (t < 0.0f) return a;
    if (t > 1.0f) return b;
    return UncSmoothStep(a, b, t);
}
float UncSmoothStep(float a, float b, float t) { return (b - a) * (t * t * (3.0f - 2.0f * t)) + a; }

float SuperLerp(float a, float b, float a2, float b2, float t) {
    // Min and Max let the input range run either way. With 0..100 over 2..4, a t of 3 gives 50 and
    // a t of 5 is held at 4, giving 100.
    return UncSuperLerp(a, b, a2, b2, Clamp(t, Min(a2, b2), Max(a2, b2)));
}
float UncSuperLerp(float a, float b, float a2, float b2, float t) { return (b - a) * ((t - a2) / (b2 - a2)) + a; }

float DegLerp(float t, std::span<const float> values) {
    if (values.empty()) return 0.0f;
    std::vector<float> work(values.begin(), values.end());
    // De Casteljau: each pass blends neighbours until one value is left.
    for (std::size_t n = work.size(); n > 1; --n) {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const float p = work[i], q = work[i + 1];
            // Overwriting in place works because work[i + 1] is read before the next step replaces
            // it. For 0, 10, 0 at t = 0.5 the passes give 5, 5 and then 5.
            work[i] = t < 0.0f ? p : (t > 1.0f ? q : p + (q - p) * t);
        }
    }
    return work[0];
}
float DegLerp(float t, std::initializer_list<float> values) {
    return DegLerp(t, std::span<const float>(values.begin(), values.size()));
}

// Starts fast and settles into b, while Coserp starts slowly. SinLerp reaches b at t = 0.5 and is
// back at a when t is 1.
float Sinerp(float a, float b, float t) { return (b - a) * std::sin(t * PI * 0.5f) + a; }
float Coserp(float a, float b, float t) { return (b - a) * (1.0f - std::cos(t * PI * 0.5f)) + a; }
float SinLerp(float a, float b, float t) { return (b - a) * std::sin(t * PI) + a; }

float Berp(float a, float b, float t) {
    // Must come first: past 1, the base 1 - t below would be negative and std::pow would return
    // NaN. The curve starts at a and ends at b.
    t = Clamp01(t);
    const float s = std::sin(t * PI * (t * (t * (t * 2.5f)) + 0.2f));
    const float v = (1.0f + 1.2f * (1.0f - t)) * (t + s * std::pow(1.0f - t, 2.2f));
    return (b - a) * v + a;
}

// Starts and ends at a: the sine vanishes at t = 0 and the factor 1 - t at t = 1.
float Bounce(float a, float b, float t) {
    return (b - a) * std::fabs((1.0f - t) * std::sin(2.0f * PI * ((t + 1.0f) * (t + 1.0f)))) + a;
}

float Sin(float f) { return std::sin(f * DegRad); }
float Cos(float f) { return std::cos(f * DegRad); }
float Tan(float f) { return std::tan(f * DegRad); }
float Csc(float f) { return 1.0f / std::sin(f * DegRad); }
float Sec(float f) { return 1.0f / std::cos(f * DegRad); }
float Cot(float f) { return 1.0f / std::tan(f * DegRad); }
float Asin(float f) { return std::asin(f) * RadDeg; }
float Acos(float f) { return std::acos(f) * RadDeg; }
float Atan(float f) { return std::atan(f) * RadDeg; }
// Arguments strictly between -1 and 1 have no arc cosecant or arc secant, and give NaN.
float Acsc(float f) { return std::asin(1.0f / f) * RadDeg; }
float Asec(float f) { return std::acos(1.0f / f) * RadDeg; }
float Acot(float f) { return std::atan(1.0f / f) * RadDeg; }
// y comes first, as in std::atan2. Both signs are used, so the result covers the full circle from
// -180 to 180, and x may be 0.
float Atan2(float y, float x) { return std::atan2(y, x) * RadDeg; }

float RadSin(float f) { return std::sin(f); }
float RadCos(float f) { return std::cos(f); }
float RadTan(float f) { return std::tan(f); }
float RadCsc(float f) { return 1.0f / std::sin(f); }
float RadSec(float f) { return 1.0f / std::cos(f); }
float RadCot(float f) { return 1.0f / std::tan(f); }
float RadAsin(float f) { return std::asin(f); }
float RadAcos(float f) { return std::acos(f); }
float RadAtan(float f) { return std::atan(f); }
float RadAcsc(float f) { return std::asin(1.0f / f); }
float RadAsec(float f) { return std::acos(1.0f / f); }
float RadAcot(float f) { return std::atan(1.0f / f); }
float RadAtan2(float y, float x) { return std::atan2(y, x); }

}  // namespace M
