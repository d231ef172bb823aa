/*
 * Casts one ray per update and remembers the marker it showed, so that marker can be hidden once
 * the ray meets nothing.
 */
#include "game/ui/HWPRayHelper.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void HWPRayHelper::Update() {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(tf().Position(), tf().Forward(), DistanceCheck, engine::Physics::kDefaultRaycastLayers,
                                 hit)) {
        HWP* hwp = hit.collider ? hit.collider->GetGameObject().GetComponent<HWP>() : nullptr;
        if (hwp && hwp->info->ShowDynamically) {
            cacheHud = engine::Ref<HWP>(hwp);
            hwp->Show();
        }
        // A hit on something without a marker also returns here, leaving the cached one shown.
        return;
    }
    if (cacheHud) {
        cacheHud->Hide();
        cacheHud.Reset();
    }
}
