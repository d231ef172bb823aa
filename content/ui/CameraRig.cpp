#include "content/ui/CameraRig.h"

#include "content/art/SceneArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/camera/BoostView.h"
#include "game/camera/CameraController.h"

namespace content::ui {

using namespace engine;

void BuildCameraRig(Transform& follow) {
    // Behind and above the player's lane, looking down the track; the
    // offset is measured from here at the first frame.
    GameObject& rig = GameObject::Create("CameraRig");
    rig.GetTransform().SetPosition(follow.Position() + Vector3(-1.5f, 6, -11));
    rig.GetTransform().LookAt(follow.Position() + Vector3(-1.5f, 0, 4));
    GameObject& cam = art::BuildCamera({0, 0, 0}, {0, 0, 1});
    cam.GetTransform().SetParent(&rig.GetTransform(), false);
    cam.GetTransform().SetLocalPosition(Vector3::zero);
    cam.GetTransform().SetLocalRotation(Quaternion::identity);
    cam.AddComponent<BoostView>().cam = Ref<Camera>(cam.GetComponent<Camera>());

    // Speed mode's finish view: ahead of the car and to its side, looking back at it.
    GameObject& pose = GameObject::Create("PlaCamPos");
    pose.GetTransform().SetPosition({-5, 6, 17});  // the camera looks at the car from there

    CameraController& cm = rig.AddComponent<CameraController>();
    cm.followTf = Ref<Transform>(&follow);
    cm.isSmooth = true;
    cm.smoothSpeed = 8;
    cm.PlaCamPos = Ref<GameObject>(&pose);
}

}  // namespace content::ui
