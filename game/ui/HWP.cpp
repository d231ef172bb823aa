/*
 * Registers a marker info with the manager and later toggles its Hide flag; both sides share the
 * same info object, which the manager matches by pointer.
 */
#include "game/ui/HWP.h"

#include "engine/log/Log.h"
#include "game/ui/HWPManager.h"

void HWP::Start() {
    HWPManager* m = HWPManager::instance();
    if (!m) {
        engine::Log::Error("Need have a Hud Manager in scene");
        return;
    }
    // Filled in before registering, because the manager drops entries without a target.
    if (!info->m_Target) info->m_Target = engine::Ref<engine::Transform>(&tf());
    if (info->ShowDynamically) info->Hide = true;
    m->CreateHud(info);
}

void HWP::Show() {
    if (HWPManager* m = HWPManager::instance()) m->HideStateHud(info, false);
    else engine::Log::Warning("HWPManager instance was not found in the scene");
}

void HWP::Hide() {
    if (HWPManager* m = HWPManager::instance()) m->HideStateHud(info, true);
    else engine::Log::Warning("HWPManager instance was not found in the scene");
}
