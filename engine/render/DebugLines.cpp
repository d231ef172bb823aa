#include "engine/render/DebugLines.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {
namespace {
std::vector<DebugLine>& Store() {
    static std::vector<DebugLine> lines;
    return lines;
}
// A runaway caller (a line per object per frame for a minute) must not grow without end.
constexpr size_t kMostLines = 100000;
}  // namespace

void DebugLines::Add(const Vector3& from, const Vector3& to, const Color& color, float seconds) {
    auto& lines = Store();
    if (lines.size() >= kMostLines) return;
    const float keep = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    lines.push_back({from, to, color, Time::UnscaledTime() + keep});
}

const std::vector<DebugLine>& DebugLines::Current(double now) {
    auto& lines = Store();
    std::erase_if(lines, [now](const DebugLine& l) { return l.until < now; });
    return lines;
}

void DebugLines::Clear() { Store().clear(); }

}  // namespace engine
