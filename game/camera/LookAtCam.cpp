#include "game/camera/LookAtCam.h"

#include "engine/render/Camera.h"
#include "game/core/A.h"

void LookAtCam::Update() {
    // Without a main camera there is nothing to face.
    if (engine::Camera* cam = A::Cam()) tf().LookAt(cam->GetTransform().Position());
}
