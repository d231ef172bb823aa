/*
 * Divides integer vectors by component; intdiv::Quotient settles truncation and zero divisors.
 */
#include "util/V2I.h"

#include "util/IntDiv.h"

namespace V2I {

engine::Vector2Int Div(const engine::Vector2Int& a, const engine::Vector2Int& b) {
    return {intdiv::Quotient(a.x, b.x), intdiv::Quotient(a.y, b.y)};
}

}  // namespace V2I
