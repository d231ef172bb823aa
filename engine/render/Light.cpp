/*
 * Finds the main light by scanning the current world's lights, and refreshes the component's
 * enable state when the flag really changes.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void Light::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnableState();
}

Vector3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::MainDirectional() {
    if (!World::TryCurrent()) return nullptr;
    Light* best = nullptr;
    for (Light* l : FindObjectsOfType<Light>()) {
        if (!l->Enabled() || l->type != LightType::Directional) continue;
        // Strictly greater, so among equal intensities the first one found stays.
        if (!best || l->intensity > best->intensity) best = l;
    }
    return best;
}

}  // namespace engine
