#pragma once
// The race camera: a rig that follows the player's car with the main
// camera under it, and the pose of the speed-mode finish view.
#include "engine/core/Transform.h"

namespace content::ui {

void BuildCameraRig(engine::Transform& follow);

}  // namespace content::ui
