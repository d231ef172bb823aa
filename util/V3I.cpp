/*
 * Divides integer 3-vectors by component, leaving truncation and zero divisors to
 * intdiv::Quotient.
 */
#include "util/V3I.h"

#include "util/IntDiv.h"

namespace V3I {

engine::Vector3Int Div(const engine::Vector3Int& a, const engine::Vector3Int& b) {
    return {intdiv::Quotient(a.x, b.x), intdiv::Quotient(a.y, b.y), intdiv::Quotient(a.z, b.z)};
}

}  // namespace V3I
