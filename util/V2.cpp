/*
 * Divides float vectors by component, with no test for zero divisors.
 */
#include "util/V2.h"

namespace V2 {

engine::Vector2 Div(const engine::Vector2& a, const engine::Vector2& b) { return {a.x / b.x, a.y / b.y}; }

}  // namespace V2
