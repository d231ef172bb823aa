#pragma once
// Integer quotient shared by the integer vector helpers.
#include <climits>

namespace intdiv {

// a / b truncated toward zero; 0 for a zero divisor, and INT_MIN / -1 wraps
// to INT_MIN instead of overflowing.
constexpr int Quotient(int a, int b) {
    if (b == 0) return 0;
    if (b == -1) return static_cast<int>(0u - static_cast<unsigned>(a));
    return a / b;
}

}  // namespace intdiv
