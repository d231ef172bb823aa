#pragma once
// Scalar math on 32-bit floats and 32-bit ints: constants, unit conversions,
// number theory, tolerant comparisons, wrapping, rounding, clamping,
// interpolation curves and trigonometry in degrees and radians.
// Integer products wrap as unsigned 32-bit values and float-to-int
// conversions saturate (NaN gives 0), so no input is undefined behaviour.
#include <initializer_list>
#include <limits>
#include <span>

#include "engine/math/Vector2.h"

namespace M {

inline constexpr float PI = 3.1415927f;
inline constexpr float e = 2.7182817f;
inline constexpr float Epsilon = 1.401298e-45f;  // smallest positive (subnormal) float
inline constexpr float MaxVal = 3.4028235e+38f;
inline constexpr float MinVal = -3.4028235e+38f;
inline constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float NegInf = -std::numeric_limits<float>::infinity();
inline constexpr float PosInf = std::numeric_limits<float>::infinity();
inline constexpr float GoldenRatio = 1.618034f;
inline constexpr float Sqrt2 = 1.4142135f;
inline constexpr float Sqrt3 = 1.7320508f;
inline constexpr float Sqrt5 = 2.236068f;
inline constexpr float Sqrt6 = 2.4494898f;
inline constexpr float Sqrt7 = 2.6457512f;
inline constexpr float Sqrt8 = 2.828427f;
inline constexpr float DegRad = 0.017453292f;  // degrees to radians
inline constexpr float RadDeg = 57.29578f;     // radians to degrees
inline constexpr float KmMi = 0.6213712f;      // kilometres to miles
inline constexpr float MiKm = 1.609344f;
inline constexpr float MFt = 3.28084f;  // metres to feet
inline constexpr float FtM = 0.3048f;
inline constexpr float CmIn = 0.39370078f;  // centimetres to inches
inline constexpr float InCm = 2.54f;
inline constexpr float KgLbs = 2.2046225f;  // kilograms to pounds
inline constexpr float LbsKg = 0.45359236f;
inline constexpr float LOz = 33.814022f;  // litres to US fluid ounces
inline constexpr float OzL = 0.02957353f;

// --- temperatures (Celsius, Kelvin, Fahrenheit) ---

// Celsius to Kelvin.
float Ck(float f);
// Celsius to Fahrenheit.
float Cf(float f);
// Kelvin to Celsius.
float Kc(float f);
// Kelvin to Fahrenheit.
float Kf(float f);
// Fahrenheit to Celsius.
float Fc(float f);
// Fahrenheit to Kelvin.
float Fk(float f);

// --- integer number theory (products wrap in 32 bits) ---

// n-th Fibonacci number, F(0) = 0, F(1) = 1; n below 2 gives n itself.
int Fibonacci(int n);
// Greatest common divisor of |a| and |b|; the other argument when one is 0.
int GCD(int a, int b);
// Least common multiple |a| * |b| / GCD (product wrapping in 32 bits); 0 when either is 0.
int LCM(int a, int b);
// 2 * 3 * ... * n in 32 bits (exact up to n = 12); 1 below 2.
int Factorial(int n);
// n! / (n - k)!, each factorial in 32-bit ints, divided as floats.
float Permutation(int n, int k);
// n! / (k! * (n - k)!), the denominator multiplied in 32-bit ints.
float Combination(int n, int k);
// The n-th prime counting from 0 (2, 3, 5, 7, ...); 2 for negative n.
int Prime(int n);
// Whether n is prime; false below 2.
bool IsPrime(int n);

// --- equations and comparisons ---

// Real roots (x1, x2) of a x^2 + b x + c = 0; NaN for a missing root. |a| <= 0.001
// is taken as linear: (-c / b, NaN), or (NaN, NaN) when b is near 0 as well.
engine::Vector2 QuadraticEquation(float a, float b, float c);
// |f| <= d.
bool IsZero(float f, float d);
// |a - b| <= d.
bool Apx(float a, float b, float d);
// a and b equal within a millionth of the larger magnitude (or 8 subnormal steps).
bool Apx(float a, float b);
// f lies in [min(a, b), max(a, b)], bounds in either order.
bool IsBet(float f, float a, float b);
float Abs(float f);
// |a - b|.
float Dis(float a, float b);
// Whichever of a and b is nearer to f; a tie gives b.
float Near(float f, float a, float b);
// f mapped from [a, b] onto [a2, b2], unclamped.
float Remap(float f, float a, float b, float a2, float b2);
// a moved toward b by at most d; b when within d.
float Move(float a, float b, float d);
// Classic 2D gradient noise at (x, y), in [0, 1]; 0.5 on whole-number points.
float PerlinNoise(float x, float y);

// --- powers, roots, exponentials and logarithms ---

float Pow(float b, float n);
float Pow10(float n);
float Pow2(float n);
// (-1)^n: +-1 for whole n, NaN otherwise.
float PowNeg1(float n);
// v truncated to an int is a power of two (false for 0 and negatives).
bool IsPow2(float v);
// Power of two nearest to trunc(v): 1 for values up to 1, ties go up, at most 2^30.
int CloPow2(float v);
// Smallest power of two not below trunc(v): 1 for values up to 1, at most 2^30.
int NxtPow2(float v);
float Exp(float n);
// Square root; NaN for negative x.
float Sqrt(float x);
// Cube root, odd for negative x.
float Cbrt(float x);
// x^(1/n); for negative x and positive odd n, -((-x)^(1/n)).
float NthRoot(float x, float n);
// Logarithm of x to base b, computed in double precision.
float Log(float x, float b);
// Base-2 logarithm.
float Lb(float x);
// Natural logarithm.
float Ln(float x);
// Base-10 logarithm.
float Lg(float x);

// --- wrapping ---

// f wrapped into [0, n] (into [n, 0] for negative n); NaN for n = 0.
float Rep(float f, float n);
// f wrapped into the range from a to b.
float Rep(float f, float a, float b);
// An index wrapped into [0, n): RepIdx(-1, 5) == 4; 0 for n = 0.
int RepIdx(int idx, int n);
// 0 -> n -> 0 as f grows by 2n (mirrored for negative n).
float PingPong(float f, float n);
// PingPong between a and b.
float PingPong(float f, float a, float b);

// --- rounding (int forms saturate, NaN gives 0) ---

// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
float Round(float x);
int RoundInt(float f);
float Floor(float x);
int FloorInt(float f);
float Ceil(float x);
int CeilInt(float f);
// Toward zero.
float Truncate(float x);
int TruncateInt(float x);
// Away from zero (0.3 -> 1, -0.3 -> -1, 0 -> 0).
float Sgn(float x);
int SgnInt(float x);
// x rounded to the grid c + k * b (halves to even).
float BaseRound(float x, float b, float c);
float BaseFloor(float x, float b, float c);
float BaseCeil(float x, float b, float c);

// --- minimum, maximum, clamping ---

int Min(int a, int b);
float Min(float a, float b);
int Max(int a, int b);
float Max(float a, float b);
// Smallest / largest element; 0 for an empty array.
int Min(std::span<const int> values);
float Min(std::span<const float> values);
int Max(std::span<const int> values);
float Max(std::span<const float> values);
int Min(std::initializer_list<int> values);
float Min(std::initializer_list<float> values);
int Max(std::initializer_list<int> values);
float Max(std::initializer_list<float> values);
// a when f < a, otherwise b when f > b, otherwise f: the lower bound is tested first.
int Clamp(int f, int a, int b);
float Clamp(float f, float a, float b);
// f limited to [-1, 1].
float Clamp(float f);
// f limited to [0, n].
float ClampN(float f, float n);
float Clamp01(float f);
// Clamp(idx, 0, n - 1); ClampIdx(0, 0) is -1.
int ClampIdx(int idx, int n);

// --- interpolation (a start, b end, t parameter) ---

// a below t = 0, b above t = 1, linear between.
float Lerp(float a, float b, float t);
float UncLerp(float a, float b, float t);
// Where t lies between a and b, in [0, 1], bounds in either order.
float InvLerp(float a, float b, float t);
// (t - a) / (b - a).
float InvUncLerp(float a, float b, float t);
// Hermite ease a..b, t limited to [0, 1].
float SmoothStep(float a, float b, float t);
float UncSmoothStep(float a, float b, float t);
// t limited to the range a2..b2, then mapped onto a..b.
float SuperLerp(float a, float b, float a2, float b2, float t);
float UncSuperLerp(float a, float b, float a2, float b2, float t);
// Value at t of the Bezier curve with these control values; 0 for none.
float DegLerp(float t, std::span<const float> values);
float DegLerp(float t, std::initializer_list<float> values);
// Eases out from a to b along a quarter sine, unclamped.
float Sinerp(float a, float b, float t);
// Eases in from a to b along a quarter cosine, unclamped.
float Coserp(float a, float b, float t);
// a -> b -> a along a half sine as t runs 0..1.
float SinLerp(float a, float b, float t);
// Springy: overshoots b and settles on it at t = 1; t limited to [0, 1].
float Berp(float a, float b, float t);
// Bouncing from a toward b and back, dying out at t = 1; unclamped.
float Bounce(float a, float b, float t);

// --- trigonometry in degrees ---

float Sin(float f);
float Cos(float f);
float Tan(float f);
float Csc(float f);
float Sec(float f);
float Cot(float f);
float Asin(float f);
float Acos(float f);
float Atan(float f);
float Acsc(float f);
float Asec(float f);
float Acot(float f);
float Atan2(float y, float x);

// --- trigonometry in radians ---

float RadSin(float f);
float RadCos(float f);
float RadTan(float f);
float RadCsc(float f);
float RadSec(float f);
float RadCot(float f);
float RadAsin(float f);
float RadAcos(float f);
float RadAtan(float f);
float RadAcsc(float f);
float RadAsec(float f);
float RadAcot(float f);
float RadAtan2(float y, float x);

}  // namespace M
