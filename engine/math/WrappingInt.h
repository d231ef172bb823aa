#pragma once
// Two's-complement int arithmetic that wraps on overflow instead of being
// undefined: the integer vectors must give the same result on every build.
namespace engine::wrapping {

constexpr int Add(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
constexpr int Sub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
constexpr int Mul(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }
constexpr int Neg(int a) { return static_cast<int>(0u - static_cast<unsigned>(a)); }

}  // namespace engine::wrapping
