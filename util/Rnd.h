#pragma once
// Short-named random values. Every member draws from the engine's single
// global source (engine::Random); the number and order of draws of each
// member is part of its contract, since track layouts and rival decisions
// replay from a seed. Seed with engine::Random::SetSeed.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "util/EnumNames.h"

namespace Rnd {

// One uniform value in [0, 1].
float Val();
// 0 or 1.
int ValI();
// Uniform in [-1, 1].
float Val1();
// -1, 0 or 1.
int Val1I();
// -1 or +1, never 0.
int Sign();
// true or false, even odds.
bool Bool();
// An angle in degrees in [0, 360].
float Ang();
// Red, green and blue drawn in that order; alpha 1.
engine::Color Col();
// A random HSV colour over the whole hue, saturation and value range; alpha 1.
engine::Color ColA();
// The source's quick random rotation (three uniform Euler angles).
engine::Quaternion Rot();
// A rotation uniform over all rotations.
engine::Quaternion RotUniform();
// A uniform direction (length 1).
engine::Vector3 OnUnitSphere();
// A uniform point of the unit ball.
engine::Vector3 InUnitSphere();
// A uniform point of the unit disc.
engine::Vector2 InUnitCircle();
// A point of the unit disc pushed out to length 1; a draw within 1e-5 of the centre gives zero.
engine::Vector2 OnUnitCircle();

// Uniform in [0, n] ([n, 0] for negative n).
float N(float n);
// true with probability p: never for p <= 0, always for p > 1.
bool P(float p);
// Uniform in [a, b], both ends inclusive.
float Rng(float a, float b);
// Uniform in [a, b): b never occurs; a when a == b.
int Rng(int a, int b);
// Uniform in [a, b], both ends inclusive.
int RngIn(int a, int b);
// An index in [0, n); 0 when n is 0 or 1 (and for negative n).
int Idx(int n);
// An index in [0, n) other than i (other than n - 1 when i is negative);
// 0 without drawing when n < 2.
int Idx(int n, int i);
// a or b, even odds.
float Select(float a, float b);
// a with probability p, else b.
float Select(float p, float a, float b);
// A uniform point of the box with corners a and b (any order); x, y, z drawn in that order.
engine::Vector3 Pos(const engine::Vector3& a, const engine::Vector3& b);

// Random HSV colour: hue, saturation, value and alpha drawn in that order, each
// between its bounds (fractions in [0, 1], hue 1 a full turn), values above 1 kept.
engine::Color ColHSV(float hMin, float hMax, float sMin, float sMax, float vMin, float vMax, float aMin, float aMax);
// As above, alpha 1.
engine::Color ColHSV(float hMin, float hMax, float sMin, float sMax, float vMin, float vMax);
// As above, value in [0, 1], alpha 1.
engine::Color ColHSV(float hMin, float hMax, float sMin, float sMax);
// As above, saturation and value in [0, 1], alpha 1.
engine::Color ColHSV(float hMin, float hMax);

// The element at Idx(count); std::out_of_range for an empty list.
template <class T>
T List(const std::vector<T>& lis) {
    return lis.at(static_cast<std::size_t>(Idx(static_cast<int>(lis.size()))));
}

// n elements of lis. When lis holds at least n elements they are pairwise
// distinct (==), in the order drawn; should lis hold fewer than n distinct
// values, the pick stops at the last new one and the rest are plain draws
// that may repeat. With fewer than n elements every pick is a plain draw.
// n <= 0 gives an empty list without drawing. lis is never changed.
template <class T>
std::vector<T> List(const std::vector<T>& lis, int n) {
    std::vector<T> picked;
    if (n <= 0) return picked;
    const int count = static_cast<int>(lis.size());
    if (count >= n) {
        // Count distinct values up to n, so the distinct pick below always completes.
        int distinct = 0;
        for (std::size_t i = 0; i < lis.size() && distinct < n; ++i) {
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j) seen = lis[j] == lis[i];
            if (!seen) ++distinct;
        }
        while (static_cast<int>(picked.size()) < distinct) {
            const T& candidate = lis[static_cast<std::size_t>(Idx(count))];
            bool present = false;
            for (const T& p : picked)
                if (p == candidate) {
                    present = true;
                    break;
                }
            if (!present) picked.push_back(candidate);
        }
    }
    while (static_cast<int>(picked.size()) < n) picked.push_back(lis.at(static_cast<std::size_t>(Idx(count))));
    return picked;
}

// One of E's listed values (see EnumNames), each equally likely: Idx(count)
// over the values in numeric order. std::out_of_range for an empty list.
template <class E>
E Enum() {
    using Names = EnumNames<E>;
    std::vector<E> values;
    if constexpr (requires { Names::values; }) {
        values.assign(std::begin(Names::values), std::end(Names::values));
    } else {
        for (std::size_t i = 0; i < std::size(Names::names); ++i) values.push_back(static_cast<E>(i));
    }
    std::stable_sort(values.begin(), values.end(), [](E a, E b) {
        return static_cast<std::underlying_type_t<E>>(a) < static_cast<std::underlying_type_t<E>>(b);
    });
    return List(values);
}

}  // namespace Rnd
