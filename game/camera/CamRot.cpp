/*
 * Takes over the camera's rotation at each Update; without a camera the object keeps its own.
 */
#include "game/camera/CamRot.h"

#include "engine/render/Camera.h"
#include "game/core/A.h"

void CamRot::Update() {
    if (engine::Camera* cam = A::Cam()) tf().SetRotation(cam->GetTransform().Rotation());
}
