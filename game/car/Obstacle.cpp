/*
 * Reacts to colliders that stay in the obstacle's trigger, choosing the response by its own object
 * name. Cement and mud run their animator. Wood either swaps its intact model for the pieces,
 * after which Update counts down and destroys it, or is destroyed at once.
 */
#include "game/car/Obstacle.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"

using namespace engine;

void Obstacle::Update() {
    if (!Ishit) return;
    timer += DT();
    // The broken pieces stay visible for just over a second.
    if (timer > 1) Object::Destroy(&go());
}

void Obstacle::OnTriggerStay(Collider& other) {
    const bool fast = other.GetGameObject().CompareTag(TAG);
    const std::string& name = go().Name();
    if (name == "Cement" || name == "Mud") {
        if (auto* anim = GetComponentInChildren<Animator>()) {
            anim->SetEnabled(true);
            anim->speed = fast ? 1.8f : 0.8f;
        }
        return;
    }
    // Ishit lets wood break once, although the contact repeats.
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
