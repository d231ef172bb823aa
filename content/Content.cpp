/*
 * Single entry point that forwards to the separate registration functions for shaders, templates
 * and scenes, and keeps no state of its own.
 */
#include "content/Content.h"

#include "content/art/SnowShaders.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/FirstLook.h"
#include "content/scenes/MainScene.h"
#include "content/templates/BuildingTemplates.h"
#include "content/templates/CarTemplates.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/Templates.h"

namespace content {

void RegisterAll() {
    // Goes before the scenes: as long as this shader is unregistered, SnowMaterial() hands out the
    // plain snow road look.
    RegisterSnowShaders();
    RegisterWheelTemplates();
    RegisterObstacleTemplates();
    RegisterTileTemplates();
    RegisterMainTemplates();
    RegisterEffectTemplates();
    RegisterBuildingTemplates();
    RegisterBootScene();
    RegisterMainScene();
    RegisterFirstLookScene();
}

}  // namespace content
