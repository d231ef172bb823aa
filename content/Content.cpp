#include "content/Content.h"

#include "content/scenes/BootScene.h"
#include "content/scenes/FirstLook.h"
#include "content/scenes/MainScene.h"

namespace content {

void RegisterAll() {
    RegisterBootScene();
    RegisterMainScene();
    RegisterFirstLookScene();
}

}  // namespace content
