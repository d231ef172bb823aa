#pragma once
// Debug line drawings in the world: each line lasts a while (game time) and
// is drawn by a renderer that wants them; headless runs just keep the list,
// so tests can read what was drawn.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct DebugLine {
    Vector3 from, to;
    Color color;
    double until = 0;  // game time (unscaled seconds since start) it lasts to
};

class DebugLines {
public:
    // A segment shown for `seconds` (0: this frame only).
    static void Add(const Vector3& from, const Vector3& to, const Color& color, float seconds);
    // Lines still due at game time `now`; older ones are dropped.
    static const std::vector<DebugLine>& Current(double now);
    static void Clear();
};

}  // namespace engine
