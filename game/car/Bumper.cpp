/*
 * Switches effect objects on and off as trigger contacts begin and end. Each reference may be
 * empty and is checked before use.
 */
#include "game/car/Bumper.h"

#include "engine/physics/Collider.h"

using namespace engine;

void Bumper::HideEffects() {
    for (const Ref<GameObject>* fx : {&Snow, &Mud, &Wood})
        if (*fx) (*fx)->SetActive(false);
}

void Bumper::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject().CompareTag("ObstacleParent") && Snow) Snow->SetActive(true);
}

void Bumper::OnTriggerExit(Collider& other) {
    if (other.GetGameObject().Name() == "Cement" && Snow) Snow->SetActive(false);
}
