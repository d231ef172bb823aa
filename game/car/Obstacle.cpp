/*
 * Handles colliders that stay in the obstacle's trigger, choosing the reaction by the object's
 * name. Breaking wood with a pieces model sets Ishit, which starts the countdown in Update that
 * removes the object. The vibration and camera jolt are decided first and apply whatever the name
 * is.
 */
#include "game/car/Obstacle.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/camera/CameraController.h"
#include "game/car/Player.h"
#include "game/core/A.h"

using namespace engine;

void Obstacle::Update() {
    if (!Ishit) return;
    timer += DT();
    if (timer > 1) Object::Destroy(&go());
}

void Obstacle::OnTriggerStay(Collider& other) {
    const bool fast = other.GetGameObject().CompareTag(TAG);
    const std::string& name = go().Name();
    // The player feels the hit once, when the car's bumper meets the obstacle.
    if (!felt_) {
        Transform* holder = other.GetTransform().Parent();
        ::Player* car = other.GetGameObject().GetComponentInParent<::Player>();
        // A rival's bumper fails this test and leaves felt_ unset, so the player can still feel
        // the same obstacle later.
        if (holder && holder->GetGameObject().Name() == "Bumper" && car && car->IsPlayerCar()) {
            felt_ = true;
            A::Vibrate(Vib::Heavy);
            if (auto* cm = engine::FindObjectOfType<CameraController>()) cm->Jolt(0.3f, 0.2f);
        }
    }
    if (name == "Cement" || name == "Mud") {
        if (auto* anim = GetComponentInChildren<Animator>()) {
            anim->SetEnabled(true);
            anim->speed = fast ? 1.8f : 0.8f;
        }
        return;
    }
    // Stay events repeat while the colliders overlap, so Ishit stops the models being swapped
    // again while the pieces wait to be removed.
    if (name != "Wood" || Ishit) return;
    Transform* parent = other.GetTransform().Parent();
    if (!parent || parent->GetGameObject().Name() != "Bumper") return;
    Log::Info(name + "       " + other.GetGameObject().Tag());
    if (IsUsingPiecesModel) {
        if (Full) Full->SetActive(false);
        if (Piece) Piece->SetActive(true);
        Ishit = true;
    } else {
        Object::Destroy(&go());
    }
}
