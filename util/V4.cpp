/*
 * Divides 4-vectors by component in plain float arithmetic, without testing divisors.
 */
#include "util/V4.h"

namespace V4 {

engine::Vector4 Div(const engine::Vector4& a, const engine::Vector4& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w};
}

}  // namespace V4
