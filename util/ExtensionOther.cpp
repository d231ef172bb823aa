/*
 * Compares colours exactly, without tolerance: -0.0f passes, NaN fails.
 */
#include "util/ExtensionOther.h"

namespace ExtensionOther {

bool IsDefault(const engine::Color& a) { return a.r == 0.0f && a.g == 0.0f && a.b == 0.0f && a.a == 0.0f; }

}  // namespace ExtensionOther
